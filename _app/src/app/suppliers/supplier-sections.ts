import type { ModuleTab } from '../shared/module-kit/module-tabs';

export type SupplierSection = 'suppliers' | 'fields';

export const supplierSections: readonly ModuleTab[] = [
  { id: 'suppliers', path: 'suppliers', index: '01', label: 'Todos os fornecedores' },
  { id: 'fields', path: 'fields', index: '02', label: 'Campos do cadastro' },
];

export function sectionFromParam(param: string | null | undefined): SupplierSection {
  return param === 'fields' ? 'fields' : 'suppliers';
}

/** `/preview` under the preview tree, else the workspace of the user and organization indexes. */
export function workspaceBase(
  url: string,
  userIndex: number | null,
  organizationIndex: number | null,
): string {
  if (url.startsWith('/preview')) return '/preview';
  return `/u/${userIndex ?? 0}/org/${organizationIndex ?? 0}`;
}
