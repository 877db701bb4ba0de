import type { ModuleTab } from '../shared/module-kit/module-tabs';

export type SupplierSection = 'suppliers' | 'fields';

export const supplierSections: readonly ModuleTab[] = [
  { id: 'suppliers', path: 'suppliers', index: '01', label: 'Todos os fornecedores' },
  { id: 'fields', path: 'fields', index: '02', label: 'Campos do cadastro' },
];

export function sectionFromParam(param: string | null | undefined): SupplierSection {
  return param === 'fields' ? 'fields' : 'suppliers';
}
