import { ColumnPreferenceOptions } from '../../shared/registry/column-preference';

export type CatalogKind = 'types' | 'tags';
export type CatalogFilter = 'all' | 'active' | 'inactive';

export const catalogFilterOptions: readonly { value: CatalogFilter; label: string }[] = [
  { value: 'all', label: 'Todas' },
  { value: 'active', label: 'Ativos' },
  { value: 'inactive', label: 'Inativos' },
];

export function catalogColumnOptions(kind: CatalogKind): { key: string; label: string }[] {
  return [
    { key: 'name', label: kind === 'types' ? 'Categoria' : 'Tag' },
    { key: 'code', label: 'Código' },
    { key: 'description', label: 'Descrição' },
    { key: 'is_active', label: 'Ativo' },
  ];
}

export function catalogColumnPreference(kind: CatalogKind): ColumnPreferenceOptions {
  return {
    list: `customer-catalog:${kind}`,
    known: ['name', 'code', 'description', 'is_active'],
    locked: 'name',
    defaults: ['name', 'code', 'description'],
    whenEmpty: 'locked',
  };
}

export function filterCatalogRows<T extends { is_active?: unknown }>(
  rows: readonly T[],
  filter: CatalogFilter,
): T[] {
  if (filter === 'active') return rows.filter((row) => row.is_active !== false);
  if (filter === 'inactive') return rows.filter((row) => row.is_active === false);
  return [...rows];
}

/** "Nova categoria", "Editar tag": the label without its final "s", lower-cased. */
export function catalogDialogTitle(sectionLabel: string, editing: boolean): string {
  const noun = sectionLabel.replace(/s$/, '').toLowerCase();
  return `${editing ? 'Editar' : 'Nova'} ${noun}`;
}

export function newCatalogRecord(kind: CatalogKind): Record<string, unknown> {
  return kind === 'types'
    ? {
        code: '',
        name: '',
        description: '',
        base_type: 'individual',
        country_code: 'BR',
        is_active: true,
      }
    : { name: '', description: '' };
}

export function catalogCell(row: Record<string, unknown>, key: string): string {
  const value = row[key];
  if (value === null || value === undefined) return '';
  return String(value);
}

export function slugifyCode(
  code: string | null | undefined,
  name: string | null | undefined,
): string {
  let source = (code ?? '').trim().toLowerCase();
  if (source === '') source = (name ?? '').trim().toLowerCase();
  return source
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9_-]+/g, '_')
    .replace(/^[^a-z]*/, '')
    .replace(/_{2,}/g, '_')
    .replace(/^[-_]+|[-_]+$/g, '')
    .slice(0, 100);
}

export function normalizeBaseType(value: unknown): 'business' | 'individual' {
  return value === 'company' || value === 'business' ? 'business' : 'individual';
}

export function normalizeCountryCode(value: unknown): string {
  return String(value ?? '')
    .trim()
    .toUpperCase()
    .slice(0, 2);
}

export function buildCatalogPayload(
  record: Readonly<Record<string, unknown>>,
  resource: string,
): Record<string, unknown> {
  const trimmed = (value: unknown) =>
    value === null || value === undefined ? '' : String(value).trim();
  let name = trimmed(record['name']);
  const description = trimmed(record['description']);
  if (resource === 'tags') {
    name = name.toLowerCase().replace(/\s+/g, ' ');
    return { name, description };
  }
  if (resource !== 'customer-types') return {};
  const country = normalizeCountryCode(record['country_code']);
  return {
    name,
    code: slugifyCode(record['code'] as string | undefined, record['name'] as string | undefined),
    description,
    base_type: normalizeBaseType(record['base_type'] ?? 'individual'),
    country_code: country || 'BR',
    is_active: record['is_active'] !== false,
  };
}
