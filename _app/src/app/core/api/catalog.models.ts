/** Products and services share one set of operations. */
export type CatalogKind = 'product' | 'service';

export interface CatalogItem {
  id?: number;
  name?: string;
  description?: string;
  sku?: string;
  barcode?: string;
  unit?: string;
  category_id?: number | null;
  supplier_id?: number | null;
  cost_price?: number;
  sale_price?: number;
  stock_quantity?: number;
  minimum_stock?: number;
  duration_minutes?: number;
  max_discount_percent?: number;
  min_price?: number;
  is_active?: boolean;
  is_archived?: boolean;
  created_at?: string;
  updated_at?: string;
}

export interface CatalogCategory {
  id?: number;
  name?: string;
  description?: string;
  color?: string;
  is_active?: boolean;
}

export interface CatalogUnit {
  id?: number;
  code?: string;
  name?: string;
  symbol?: string;
  is_active?: boolean;
}

export type StockMovementType = 'in' | 'out' | 'adjustment';

export interface StockMovementInput {
  movement_type: StockMovementType;
  quantity: number;
  reason?: string;
  note?: string;
  warehouse_id?: number | null;
}

export interface StockMovement extends Partial<StockMovementInput> {
  id?: number;
  balance_after?: number;
  user_name?: string;
  created_at?: string;
}

export interface ItemSupplierLink {
  id?: number;
  supplier_id?: number;
  trade_name?: string;
  legal_name?: string;
  supplier_sku?: string;
  cost_price?: number;
  lead_time_days?: number;
  is_primary?: boolean;
}

export interface CatalogAuditEntry {
  id?: number;
  action?: string;
  description?: string;
  user_name?: string;
  created_at?: string;
}

export interface Warehouse {
  id?: number;
  name?: string;
  code?: string;
  description?: string;
  is_default?: boolean;
  is_active?: boolean;
}

export interface InventoryCountItem {
  catalog_item_id: number;
  item_name?: string;
  sku?: string;
  unit?: string;
  expected_quantity?: number;
  /** Null until counted. */
  counted_quantity: number | null;
  difference?: number;
}

export interface InventoryCount {
  id?: number;
  name?: string;
  warehouse_id?: number;
  warehouse_name?: string;
  status?: 'draft' | 'completed';
  total_items?: number;
  counted_items?: number;
  created_at?: string;
  items?: InventoryCountItem[];
}

export interface TransferColumn {
  key: string;
  label: string;
}

export interface TransferPreview {
  headers: string[];
  preview: Record<string, string>[];
  total_rows?: number;
  errors?: unknown[];
}

export interface TransferResult {
  created?: number;
  updated?: number;
  skipped?: number;
  errors?: unknown[];
}

export type DuplicateStrategy = 'skip' | 'update';

export type CatalogBulkAction = 'activate' | 'inactivate' | 'archive' | 'restore';

export interface CatalogFilters {
  search?: string;
  categoryId?: number | string | null;
  status?: string;
  lowStock?: boolean;
  sort?: string;
}
