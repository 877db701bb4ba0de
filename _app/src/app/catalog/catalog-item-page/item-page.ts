import { CatalogItem, CatalogKind, ItemSupplierLink } from '../../core/api/catalog.models';
import { CustomFieldDefinition } from '../../core/api/custom-field.models';
import { Supplier } from '../../core/api/supplier.models';
import { formatPercent } from '../../shared/format';
import { customFieldRef } from '../../shared/form-layout/form-layout';
import { ItemForm, emptyItemForm, itemFormOf } from '../products/products-page';

export type ItemTab = 'general' | 'commercial' | 'suppliers' | 'stock' | 'history';

export const ITEM_TAB_LABELS: Readonly<Record<ItemTab, string>> = {
  general: 'detail.tabOverview',
  commercial: 'detail.tabCommercial',
  suppliers: 'detail.tabSuppliers',
  stock: 'detail.tabStock',
  history: 'detail.tabAudit',
};

export function itemTabs(kind: CatalogKind): ItemTab[] {
  return kind === 'product'
    ? ['general', 'commercial', 'suppliers', 'stock', 'history']
    : ['general', 'commercial', 'history'];
}

/** The form of the record page: the list page's form plus the two commercial limits. */
export type PageForm = ItemForm & { max_discount_percent: number | null; min_price: number | null };

export function emptyPageForm(): PageForm {
  return { ...emptyItemForm(), max_discount_percent: null, min_price: null };
}

export function pageFormOf(item: CatalogItem): PageForm {
  const form = itemFormOf(item);
  return {
    ...form,
    max_discount_percent: form.max_discount_percent ?? null,
    min_price: form.min_price ?? null,
  };
}

/** The id of the path: `new` or absent is create mode; anything but a whole number ≥ 1 is not found. */
export function parseItemId(raw: string | null): 'new' | number | null {
  if (raw === null || raw === 'new') return 'new';
  return /^[1-9]\d*$/.test(raw) ? Number(raw) : null;
}

/** Relevant fields in the stored layout's order; unplaced ones after, in the API's order. */
export function orderedFields(
  fields: readonly CustomFieldDefinition[],
  layoutRefs: readonly string[],
): CustomFieldDefinition[] {
  const position = new Map(layoutRefs.map((ref, i) => [ref, i]));
  const rank = (f: CustomFieldDefinition) =>
    position.get(customFieldRef(f.id ?? '')) ?? Number.POSITIVE_INFINITY;
  return fields
    .map((field, index) => ({ field, index, at: rank(field) }))
    .sort((a, b) => (a.at === b.at ? a.index - b.index : a.at - b.at))
    .map((entry) => entry.field);
}

/** Gross margin over the sale price; 0 without a sale price. */
export function marginPercent(sale: number, cost: number): number {
  return sale > 0 ? ((sale - cost) / sale) * 100 : 0;
}

export function marginText(sale: number, cost: number): string {
  return formatPercent(Math.round(marginPercent(sale, cost) * 10) / 10);
}

/** An optional commercial limit: emptied or 0 is none. */
export function optionalLimit(value: number | null): number | null {
  return value !== null && Number.isFinite(value) && value !== 0 ? value : null;
}

export interface SupplierLinkForm {
  supplier_id: number;
  supplier_sku: string;
  cost_price: number;
  lead_time_days: number;
  is_primary: boolean;
}

/** A new link: the first supplier, the item's cost, primary only for the first link. */
export function newSupplierLink(
  suppliers: readonly Supplier[],
  costPrice: number | undefined,
  links: readonly ItemSupplierLink[],
): SupplierLinkForm {
  return {
    supplier_id: suppliers[0]?.id ?? 0,
    supplier_sku: '',
    cost_price: costPrice ?? 0,
    lead_time_days: 0,
    is_primary: links.length === 0,
  };
}

export function supplierLinkFormOf(link: ItemSupplierLink): SupplierLinkForm {
  return {
    supplier_id: link.supplier_id ?? 0,
    supplier_sku: link.supplier_sku ?? '',
    cost_price: Number(link.cost_price ?? 0) || 0,
    lead_time_days: link.lead_time_days ?? 0,
    is_primary: !!link.is_primary,
  };
}

/** Audit and movement tones. */
export function auditTone(action: string | undefined): 'out' | 'adjustment' | 'in' {
  const a = action ?? '';
  if (a.includes('archiv')) return 'out';
  if (a.includes('stock')) return 'adjustment';
  return 'in';
}

export function movementTone(type: string | undefined): 'out' | 'adjustment' | 'in' {
  return type === 'out' ? 'out' : type === 'adjustment' ? 'adjustment' : 'in';
}
