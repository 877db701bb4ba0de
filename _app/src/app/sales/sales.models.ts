// Records of the sales API. Unlike the rest of the API, sales records are camelCase on the wire.
import { RecordId } from '../core/api/api-envelopes';

export type SaleKind = 'sales' | 'quotes' | 'orders';
export type SaleStatus =
  'draft' | 'pending' | 'sent' | 'accepted' | 'completed' | 'cancelled' | 'rejected';
export type SaleAction =
  'send' | 'edit' | 'delete' | 'complete' | 'cancel' | 'accept' | 'reject' | 'restore';
export type SaleLineKind = 'product' | 'service';

export interface SaleLineSupplier {
  id: RecordId;
  trade_name?: string;
  legal_name?: string;
}

/** The line fields sent on writes. */
export interface SaleLineInput {
  catalogItemId: number;
  catalogKind: SaleLineKind | string;
  name: string;
  sku: string;
  unit: string;
  quantity: number;
  unitPrice: number;
  discountPercent: number;
  /** Per unit. */
  discountAmount: number;
  totalPrice: number;
}

export interface SaleLine extends SaleLineInput {
  availableStock?: number;
  /** True when the line lacks stock. */
  stockWarning?: boolean;
  supplier?: SaleLineSupplier;
}

export interface SaleDocument {
  id: RecordId;
  kind: SaleKind | string;
  number: string;
  status: SaleStatus | string;
  customerId: RecordId | null;
  customerName?: string;
  customerDocument?: string;
  customerEmail?: string;
  sellerId?: RecordId | null;
  sellerName?: string;
  lines: SaleLine[];
  total: number;
  dueDate?: string;
  notes?: string;
  updatedAt: string;
}

/** Body of create and update. */
export interface SaleInput {
  kind: SaleKind | string;
  customerId: RecordId | null;
  sellerId: RecordId | null;
  lines: SaleLineInput[];
  dueDate?: string;
  notes: string;
}

export interface SalesPagination {
  page: number;
  limit: number;
  total: number;
  totalPages: number;
}

export interface SalesListResponse {
  data: SaleDocument[];
  pagination: SalesPagination;
}

export interface SalesListFilters {
  search?: string | null;
  status?: string | null;
  kind?: string | null;
  customerId?: RecordId | null;
  dateFrom?: string | null;
  dateTo?: string | null;
  sort?: string | null;
}

export interface SaleCustomerRef {
  id: RecordId;
  name: string;
  document?: string;
  email?: string;
}

export interface StockCheck {
  catalogItemId: number;
  available: number;
  required: number;
  ok: boolean;
}

export interface StockMovementResult {
  catalogItemId: number;
  /** The client's clock in ms when the movement was accepted; 0 when it failed. */
  movementId: number;
  error: boolean;
}

export interface SmartCompleteResult {
  data: SaleDocument;
  stockMovements: StockMovementResult[];
}

export const INSUFFICIENT_STOCK = 'INSUFFICIENT_STOCK';

/** The completion's refusal for lines short of stock: not an HTTP error, told apart by `type`. */
export interface InsufficientStockError {
  type: typeof INSUFFICIENT_STOCK;
  validation: StockCheck[];
  document: SaleDocument;
}

export function isInsufficientStock(error: unknown): error is InsufficientStockError {
  return (error as { type?: unknown } | null)?.type === INSUFFICIENT_STOCK;
}

/** A manual line (an item typed in the composer) has a negative catalog id. */
export const isManualLine = (line: { catalogItemId: unknown }): boolean =>
  Number(line.catalogItemId) < 0;
