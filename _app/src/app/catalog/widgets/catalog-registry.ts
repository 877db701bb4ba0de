import { CatalogBulkAction, CatalogItem, CatalogKind } from '../../core/api/catalog.models';
import type { ColumnPreferenceOptions } from '../../shared/registry/column-preference';

export const CATALOG_COLUMNS = [
  'name',
  'category',
  'code',
  'price',
  'stock',
  'status',
  'updated_at',
  'id',
] as const;
export type CatalogColumn = (typeof CATALOG_COLUMNS)[number];

export const CATALOG_COLUMN_LABELS: Readonly<Record<string, string>> = {
  name: 'registry.colName',
  category: 'registry.colCategory',
  code: 'registry.colCode',
  price: 'registry.colPrice',
  stock: 'registry.colStock',
  status: 'registry.colStatus',
  updated_at: 'registry.colUpdatedAt',
  id: 'registry.colId',
};

export function catalogColumnOptions(kind: CatalogKind): ColumnPreferenceOptions {
  return {
    list: `catalog:${kind}`,
    known: CATALOG_COLUMNS,
    locked: 'name',
    defaults: ['name', 'category', 'price', 'status'],
    max: 4,
  };
}

/** Sort keys with the dictionary key of each one's label. */
export const CATALOG_SORTS: readonly { key: string; labelKey: string }[] = [
  { key: 'name', labelKey: 'registry.colName' },
  { key: 'sale_price', labelKey: 'registry.colPrice' },
  { key: 'stock_quantity', labelKey: 'registry.colStock' },
  { key: 'updated_at', labelKey: 'registry.colUpdatedAt' },
  { key: 'created_at', labelKey: 'registry.colCreatedAt' },
];

/** Bulk buttons for a selection: archive-side ones while any is live, restore while any is archived. */
export function bulkActionsFor(selected: readonly CatalogItem[]): CatalogBulkAction[] {
  const actions: CatalogBulkAction[] = [];
  if (selected.some((i) => !i.is_archived)) actions.push('activate', 'inactivate', 'archive');
  if (selected.some((i) => i.is_archived)) actions.push('restore');
  return actions;
}

export type CatalogStatusTone = 'archived' | 'active' | 'inactive';

/** Archived wins over active. */
export function statusTone(item: CatalogItem): CatalogStatusTone {
  if (item.is_archived) return 'archived';
  return item.is_active === false ? 'inactive' : 'active';
}

export const STATUS_LABEL_KEYS: Readonly<Record<CatalogStatusTone, string>> = {
  archived: 'detail.statusArchived',
  active: 'detail.statusActive',
  inactive: 'detail.statusInactive',
};

export function itemCode(item: CatalogItem): string {
  return item.sku || item.barcode || '—';
}
