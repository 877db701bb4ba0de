import {
  CatalogCategory,
  CatalogItem,
  CatalogKind,
  CatalogUnit,
} from '../../core/api/catalog.models';
import { FormLayoutDocument, LayoutCoreField } from '../../shared/form-layout/form-layout.models';
import { ModuleTab } from '../../shared/module-kit/module-tabs';
import { defaultRecordLayout } from '../../shared/registry/record-form-layout';
import { isLowStock } from '../catalog-rules';

export type CatalogSection = 'items' | 'categories' | 'fields';

export function catalogSections(kind: CatalogKind, t: (key: string) => string): ModuleTab[] {
  return [
    { id: 'items', path: 'items', index: '01', label: t(`page.allItems.${kind}`) },
    { id: 'categories', path: 'categories', index: '02', label: t('page.categoriesTitle') },
    { id: 'fields', path: 'fields', index: '03', label: t('page.fieldsTitle') },
  ];
}

/** Core fields the quick form holds per kind, before the custom ones. */
const QUICK_FORM_CORE: Readonly<Record<CatalogKind, number>> = { product: 8, service: 5 };

/** Past 12 controls an edit goes to the record page instead of the quick form. */
export function quickFormIsHeavy(kind: CatalogKind, relevantFieldCount: number): boolean {
  return QUICK_FORM_CORE[kind] + relevantFieldCount > 12;
}

/** Active units plus the form's own one, put first when no unit holds its code. */
export function availableUnits(
  units: readonly CatalogUnit[],
  formUnit: string | undefined,
): CatalogUnit[] {
  const code = (formUnit ?? '').trim() || 'un';
  const offered = units.filter((u) => u.is_active !== false || u.code === code);
  if (offered.some((u) => u.code === code)) return offered;
  return [
    { id: 0, code, name: code === 'un' ? 'Unidade' : code, symbol: code, is_active: true },
    ...offered,
  ];
}

export function unitOptionLabel(unit: CatalogUnit): string {
  return `${unit.name} · ${unit.symbol || unit.code}`;
}

export interface ItemForm {
  category_id: number | null;
  supplier_id: number | null;
  name: string;
  description: string;
  sku: string;
  barcode: string;
  unit: string;
  cost_price: number;
  sale_price: number;
  stock_quantity: number;
  minimum_stock: number;
  duration_minutes: number | null;
  is_active: boolean;
  /** Not shown by the quick form, but sent back as loaded so an edit never blanks them. */
  max_discount_percent?: number | null;
  min_price?: number | null;
}

export function emptyItemForm(): ItemForm {
  return {
    category_id: null,
    supplier_id: null,
    name: '',
    description: '',
    sku: '',
    barcode: '',
    unit: 'un',
    cost_price: 0,
    sale_price: 0,
    stock_quantity: 0,
    minimum_stock: 0,
    duration_minutes: null,
    is_active: true,
  };
}

const num = (value: unknown): number => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};
const numOrNull = (value: unknown): number | null =>
  value === null || value === undefined || value === '' ? null : num(value);

export function itemFormOf(item: CatalogItem): ItemForm {
  return {
    category_id: item.category_id ?? null,
    supplier_id: item.supplier_id ?? null,
    name: item.name ?? '',
    description: item.description ?? '',
    sku: item.sku ?? '',
    barcode: item.barcode ?? '',
    unit: item.unit ?? 'un',
    cost_price: num(item.cost_price),
    sale_price: num(item.sale_price),
    stock_quantity: num(item.stock_quantity),
    minimum_stock: num(item.minimum_stock),
    duration_minutes: numOrNull(item.duration_minutes),
    is_active: item.is_active !== false,
    max_discount_percent: numOrNull(item.max_discount_percent),
    min_price: numOrNull(item.min_price),
  };
}

export interface CategoryForm {
  name: string;
  description: string;
  color: string;
  is_active: boolean;
}

export function emptyCategoryForm(): CategoryForm {
  return { name: '', description: '', color: '#7c3aed', is_active: true };
}

export function categoryFormOf(category: CatalogCategory): CategoryForm {
  return {
    name: category.name ?? '',
    description: category.description ?? '',
    color: category.color || '#7c3aed',
    is_active: category.is_active !== false,
  };
}

export const catalogCoreFields: readonly LayoutCoreField[] = [
  { id: 'core:name', name: 'Nome do item', type: 'TEXT' },
  { id: 'core:description', name: 'Descrição', type: 'TEXT' },
  { id: 'core:category', name: 'Categoria', type: 'SELECT' },
  { id: 'core:sku', name: 'SKU', type: 'TEXT' },
  { id: 'core:barcode', name: 'Código de barras', type: 'TEXT' },
  { id: 'core:unit', name: 'Unidade de medida', type: 'SELECT' },
  { id: 'core:sale_price', name: 'Preço de venda', type: 'TEXT' },
  { id: 'core:cost_price', name: 'Preço de custo', type: 'TEXT' },
  { id: 'core:stock_quantity', name: 'Estoque atual', type: 'TEXT' },
  { id: 'core:minimum_stock', name: 'Estoque mínimo', type: 'TEXT' },
  { id: 'core:duration_minutes', name: 'Duração (minutos)', type: 'TEXT' },
  { id: 'core:is_active', name: 'Disponível para uso', type: 'SELECT' },
];

export const catalogRequiredFieldIds: readonly string[] = ['core:name'];

export const catalogPreviewHints: Readonly<Record<string, string>> = {
  'core:category': 'Selecione uma opção...',
  'core:unit': 'Selecione uma opção...',
  'core:is_active': 'Selecione uma opção...',
};

export const catalogDefaultLayout: FormLayoutDocument = defaultRecordLayout(
  catalogRequiredFieldIds,
  {
    name: 'Dados principais',
    description: 'Informações essenciais do item.',
    fields: ['core:description', 'core:category', 'core:sale_price'],
  },
);

/** The figures of the catalog page's banner, strip and health panel. */
export interface CatalogPageFigures {
  total: number | null;
  /** Active and low-stock items of the page read, and the rows they were counted over. */
  active: number | null;
  lowStock: number | null;
  rows: number | null;
  categories: number | null;
  /** The page's items for the health panel; null until a page was read. */
  items: readonly CatalogItem[] | null;
}

/** Each figure stands only once what it counts was read; null (a placeholder) before. */
export function catalogPageFigures(read: {
  total: number | null;
  items: readonly CatalogItem[] | null;
  categories: number | null;
  kind: CatalogKind;
}): CatalogPageFigures {
  const { items } = read;
  return {
    total: read.total,
    active: items && items.filter((i) => i.is_active !== false && !i.is_archived).length,
    lowStock:
      items && (read.kind === 'product' ? items.filter((i) => isLowStock(i, 'product')).length : 0),
    rows: items && items.length,
    categories: read.categories,
    items,
  };
}
