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
