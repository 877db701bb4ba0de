import { CatalogItem, CatalogKind } from '../core/api/catalog.models';
import { CustomFieldDefinition, CustomFieldValueData } from '../core/api/custom-field.models';
import { linkBase } from '../core/routing/workspace-url';

/** `/preview/products` while previewing, else the workspace's products (or services). */
export function catalogBaseRoute(
  url: string,
  kind: CatalogKind,
  userIndex: number | null,
  organizationIndex: number | null,
): string {
  const segment = kind === 'service' ? 'services' : 'products';
  return `${linkBase(url, userIndex, organizationIndex)}/${segment}`;
}

const asNumber = (value: unknown): number => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};

/** A product, not archived, at or below its minimum (0 of 0 counts). */
export function isLowStock(item: CatalogItem, kind: CatalogKind | string = 'product'): boolean {
  if (kind !== 'product' || item.is_archived) return false;
  return asNumber(item.stock_quantity) <= asNumber(item.minimum_stock);
}

/** The drawer's badge and the item page's alert ignore the archived state. */
export function isAtOrBelowMinimum(item: CatalogItem): boolean {
  return asNumber(item.stock_quantity) <= asNumber(item.minimum_stock);
}

/** Absent, null, blank text or an empty list; `false` and 0 are values. */
export function isEmptyValue(value: unknown): boolean {
  if (value === undefined || value === null) return true;
  if (typeof value === 'string') return value.trim() === '';
  if (Array.isArray(value)) return value.length === 0;
  return false;
}

/** Active definitions that apply to every kind or to this one. */
export function relevantFields(
  fields: readonly CustomFieldDefinition[],
  kind: CatalogKind,
): CustomFieldDefinition[] {
  return fields.filter(
    (f) => f.is_active !== false && (f.applies_to === 'all' || f.applies_to === kind),
  );
}

/** The first required field without a value, or null. */
export function firstMissingRequired(
  fields: readonly CustomFieldDefinition[],
  values: Readonly<Record<number, CustomFieldValueData | undefined>>,
): CustomFieldDefinition | null {
  return fields.find((f) => f.is_required && isEmptyValue(values[f.id ?? -1])) ?? null;
}

/** The `error` code of an API answer, read from an HttpErrorResponse or a bare body. */
export function apiErrorCode(error: unknown): string {
  const body = (error as { error?: unknown } | null)?.error;
  if (typeof body === 'string') return body;
  const code = (body as { error?: unknown } | null)?.error;
  return typeof code === 'string' ? code : '';
}

const SAVE_ERROR_KEYS: Readonly<Record<string, string>> = {
  catalog_item_sku_already_exists: 'page.skuExists',
  catalog_item_barcode_already_exists: 'page.barcodeExists',
};

/** Dictionary key of an item save failure; `fallback` for any other code. */
export function saveErrorKey(error: unknown, fallback: string): string {
  return SAVE_ERROR_KEYS[apiErrorCode(error)] ?? fallback;
}

/** Dictionary key of a stock movement failure. */
export function stockErrorKey(error: unknown): string {
  return apiErrorCode(error) === 'insufficient_stock'
    ? 'stock.insufficientError'
    : 'stock.registerError';
}

/** The kit control type drawn for a catalog field: the form knows a few, the rest are text. */
export function catalogControlType(type: string | undefined): string {
  const code = String(type ?? '').toUpperCase();
  return ['TEXTAREA', 'BOOLEAN', 'SELECT', 'NUMBER', 'DECIMAL', 'DATE'].includes(code)
    ? code
    : 'TEXT';
}

/** A select's options: each entry as text (numbers included), trimmed, blanks dropped. */
export function catalogFieldOptions(field: CustomFieldDefinition): string[] {
  const raw = field.configuration?.options;
  if (!Array.isArray(raw)) return [];
  return raw
    .filter((o) => o !== null && o !== undefined && typeof o !== 'object')
    .map((o) => String(o).trim())
    .filter(Boolean);
}
