import { formatDate, formatQuantity } from '../../shared/format';
import {
  CatalogItem,
  InventoryCount,
  InventoryCountItem,
  Warehouse,
} from '../../core/api/catalog.models';

export type StockTone = 'out' | 'low' | 'healthy';
export type StockFilter = 'all' | 'low' | 'out';

export const STOCK_TONE_LABELS: Readonly<Record<StockTone, string>> = {
  out: 'SEM SALDO',
  low: 'ESTOQUE BAIXO',
  healthy: 'REGULAR',
};

const num = (value: unknown): number => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};

export function stockTone(item: CatalogItem): StockTone {
  const quantity = num(item.stock_quantity);
  if (quantity <= 0) return 'out';
  return quantity <= num(item.minimum_stock) ? 'low' : 'healthy';
}

/** A product with the text the search looks in, lower-cased once per load. */
export interface PositionRow {
  item: CatalogItem;
  tone: StockTone;
  haystack: string;
}

const lower = (text: string) => text.toLocaleLowerCase('pt-BR');

export function positionRows(products: readonly CatalogItem[]): PositionRow[] {
  return products.map((item) => ({
    item,
    tone: stockTone(item),
    // The separator keeps a search from matching across two fields.
    haystack: lower([item.name ?? '', item.sku ?? '', item.barcode ?? ''].join('\u0000')),
  }));
}

/** The rows under the search and the filter; no request is made. */
export function visibleRows(
  rows: readonly PositionRow[],
  search: string,
  filter: StockFilter,
): PositionRow[] {
  const needle = lower(search.trim());
  return rows.filter(
    (row) =>
      (filter === 'all' || row.tone === filter) && (needle === '' || row.haystack.includes(needle)),
  );
}

export interface StockFigures {
  total: number | null;
  healthy: number | null;
  low: number | null;
  out: number | null;
}

/** The position's figures; all null (placeholders) while it has not been read (`rows` null). */
export function stockFigures(rows: readonly PositionRow[] | null): StockFigures {
  if (rows === null) return { total: null, healthy: null, low: null, out: null };
  const figures = { total: rows.length, healthy: 0, low: 0, out: 0 };
  for (const row of rows) figures[row.tone] += 1;
  return figures;
}

/** The quantity with its unit, `un` when the item has none. */
export function quantityText(value: unknown, unit: string | undefined): string {
  return `${formatQuantity(value)} ${unit || 'un'}`;
}

/** The default active warehouse, else the first active one. */
export function countWarehouse(warehouses: readonly Warehouse[]): Warehouse | null {
  const active = warehouses.filter((w) => w.is_active !== false);
  return active.find((w) => w.is_default) ?? active[0] ?? null;
}

/** "Inventário dd/mm/yyyy" for a new count. */
export function newCountName(today: Date): string {
  return `Inventário ${formatDate(today)}`;
}

export type CountValues = Readonly<Record<number, number | null>>;

export function initialCountValues(count: InventoryCount): Record<number, number | null> {
  const values: Record<number, number | null> = {};
  for (const item of count.items ?? []) {
    values[item.catalog_item_id] =
      item.counted_quantity === null || item.counted_quantity === undefined
        ? null
        : Number(item.counted_quantity);
  }
  return values;
}

export function countDifference(
  count: InventoryCount,
  item: InventoryCountItem,
  values: CountValues,
): number {
  if (count.status === 'completed') return num(item.difference);
  const expected = num(item.expected_quantity);
  const typed = values[item.catalog_item_id];
  return (typed ?? expected) - expected;
}

export function countItemsToSend(
  count: InventoryCount,
  values: CountValues,
): { catalog_item_id: number; counted_quantity: number }[] {
  return (count.items ?? []).flatMap((item) => {
    const value = values[item.catalog_item_id];
    return value === null || value === undefined
      ? []
      : [{ catalog_item_id: item.catalog_item_id, counted_quantity: value }];
  });
}

export function everyItemCounted(count: InventoryCount, values: CountValues): boolean {
  return (count.items ?? []).every((item) => {
    const value = values[item.catalog_item_id];
    return value !== null && value !== undefined;
  });
}
