// Records of the page's offline store and the constants that fix its layout on disk.

export const OFFLINE_DB_NAME = 'customer-engine-offline';
export const OFFLINE_DB_VERSION = 4;

export const STORE_RECORDS = 'records';
export const STORE_QUEUE = 'queue';
export const STORE_HTTP_CACHE = 'http-cache';
export const STORE_SESSION = 'session';
export const STORE_CRYPTO = 'crypto';

export type OfflineStoreName =
  | typeof STORE_RECORDS
  | typeof STORE_QUEUE
  | typeof STORE_HTTP_CACHE
  | typeof STORE_SESSION
  | typeof STORE_CRYPTO;

/** Every store with its key path; the queue's key is generated. */
export const OFFLINE_STORES: readonly {
  name: OfflineStoreName;
  keyPath: string;
  autoIncrement: boolean;
}[] = [
  { name: STORE_RECORDS, keyPath: 'key', autoIncrement: false },
  { name: STORE_QUEUE, keyPath: 'id', autoIncrement: true },
  { name: STORE_HTTP_CACHE, keyPath: 'key', autoIncrement: false },
  { name: STORE_SESSION, keyPath: 'key', autoIncrement: false },
  { name: STORE_CRYPTO, keyPath: 'id', autoIncrement: false },
];

export const OFFLINE_KEY_ID = 'offline-key-v1';
export const SESSION_RECORD_KEY = 'current';
export const SESSION_LIFETIME_MS = 86_400_000;

export const ANONYMOUS_OWNER = 'anonymous';

export const SALES_DRAFTS_RESOURCE = 'sales-drafts';
export const SALES_RESOURCE = 'sales';

export type DataClassification = 'public' | 'internal' | 'personal' | 'sensitive' | 'restricted';

const HOUR_MS = 3_600_000;

export const retentionByClassification: Readonly<Record<DataClassification, number>> = {
  public: 720 * HOUR_MS,
  internal: 168 * HOUR_MS,
  personal: 24 * HOUR_MS,
  sensitive: 8 * HOUR_MS,
  restricted: HOUR_MS,
};

/** Lifetime of a record by the classification of its data; missing or unknown counts as personal. */
export function retentionFor(classification: unknown): number {
  return typeof classification === 'string' &&
    Object.hasOwn(retentionByClassification, classification)
    ? retentionByClassification[classification as DataClassification]
    : retentionByClassification.personal;
}

export interface SealedValue {
  __encrypted: string;
  iv: string;
}

export interface OfflineRecord<T = unknown> {
  key: string;
  organizationId: string | number | null;
  ownerId: string;
  resource: string;
  id: string | number;
  data: T;
  updatedAt: number;
  expiresAt?: number;
}

export interface OfflineQueueItem<T = unknown> {
  id?: number;
  organizationId: string | number | null;
  ownerId: string;
  resource: string;
  method: string;
  url: string;
  body: T;
  localID?: string;
  label: string;
  idempotencyKey: string;
  createdAt: number;
  attempts: number;
  lastError?: string;
  blocked?: boolean;
}

export interface OfflineCacheEntry<T = unknown> {
  key: string;
  ownerId: string;
  organizationId: string;
  data: T;
  status: number;
  updatedAt: number;
}

export interface OfflineSession {
  key: typeof SESSION_RECORD_KEY;
  ownerId: string;
  createdAt: number;
  updatedAt: number;
  expiresAt: number;
}

export interface OfflineKeyRecord {
  id: typeof OFFLINE_KEY_ID;
  key: CryptoKey;
}

export interface SalesDraftLine {
  catalogItemId: unknown;
  catalogKind: unknown;
  name: unknown;
  sku: unknown;
  unit: unknown;
  quantity: number;
  unitPrice: number;
  discountPercent: number;
  discountAmount: number;
  totalPrice: number;
  availableStock: unknown;
}

export interface SalesDraftSeller {
  id: number;
  name: string;
  email: unknown;
  commissionPercent?: number;
}

export interface SalesDraftPayment {
  id: string;
  method: unknown;
  amount: number;
  cashReceived?: number;
}

export interface SalesDraft {
  id: string;
  kind: unknown;
  customerId: unknown;
  lines: SalesDraftLine[];
  globalDiscount: number;
  shipping: number;
  shippingType: unknown;
  dueDate: unknown;
  fiscalType: unknown;
  fiscalTaxId: unknown;
  fiscalNotes: unknown;
  additionalSeller: SalesDraftSeller | null;
  paymentMethod: unknown;
  splitPayment: boolean;
  payments: SalesDraftPayment[];
  /** Kept since drafts carry the whole operation; older drafts have none of these four. */
  notes?: string;
  seller?: unknown;
  idempotencyKey?: string;
  documentId?: unknown;
  updatedAt: number;
  data_classification: 'internal';
}

/** The body of a queued sale: what the sales API needs to create the document. */
export interface QueuedSalePayload {
  kind: unknown;
  customerId: unknown;
  lines: Pick<
    SalesDraftLine,
    | 'catalogItemId'
    | 'catalogKind'
    | 'name'
    | 'sku'
    | 'unit'
    | 'quantity'
    | 'unitPrice'
    | 'discountPercent'
    | 'discountAmount'
    | 'totalPrice'
  >[];
}
