// The sales composer's operation as the offline store keeps it, and the body of its queued sale.
import {
  QueuedSalePayload,
  SalesDraft,
  SalesDraftLine,
  SalesDraftPayment,
  SalesDraftSeller,
} from './offline-models';

type Loose = Record<string, unknown>;

function num(value: unknown): number {
  const n = Number(value);
  return Number.isFinite(n) ? n : 0;
}

const atLeast = (min: number, value: unknown) => Math.max(min, num(value));
const percent = (value: unknown) => Math.min(100, Math.max(0, num(value)));
const asObject = (value: unknown): Loose =>
  typeof value === 'object' && value !== null ? (value as Loose) : {};
const asList = (value: unknown): Loose[] => (Array.isArray(value) ? value.map(asObject) : []);

function normalizeLine(line: Loose): SalesDraftLine {
  return {
    catalogItemId: line['catalogItemId'],
    catalogKind: line['catalogKind'],
    name: line['name'],
    sku: line['sku'],
    unit: line['unit'],
    quantity: atLeast(1, line['quantity']),
    unitPrice: atLeast(0, line['unitPrice']),
    discountPercent: percent(line['discountPercent']),
    discountAmount: atLeast(0, line['discountAmount']),
    totalPrice: atLeast(0, line['totalPrice']),
    availableStock: line['availableStock'],
  };
}

function normalizeSeller(value: unknown): SalesDraftSeller | null {
  if (value === null || value === undefined) return null;
  const seller = asObject(value);
  const result: SalesDraftSeller = {
    id: Number(seller['id']),
    name: String(seller['name'] ?? ''),
    email: seller['email'],
  };
  const commission = num(seller['commissionPercent']);
  if (commission !== 0) result.commissionPercent = commission;
  return result;
}

function normalizePayment(payment: Loose): SalesDraftPayment {
  const result: SalesDraftPayment = {
    id: String(payment['id'] ?? ''),
    method: payment['method'],
    amount: atLeast(0, payment['amount']),
  };
  const cash = num(payment['cashReceived']);
  if (cash !== 0) result.cashReceived = Math.max(0, cash);
  return result;
}

export function normalizeSalesDraft(operation: object): SalesDraft {
  const op = operation as Loose;
  return {
    id: op['id'] as string,
    kind: op['kind'],
    customerId: op['customerId'],
    lines: asList(op['lines']).map(normalizeLine),
    globalDiscount: percent(op['globalDiscount']),
    shipping: atLeast(0, op['shipping']),
    shippingType: op['shippingType'],
    dueDate: op['dueDate'],
    fiscalType: op['fiscalType'],
    fiscalTaxId: op['fiscalTaxId'],
    fiscalNotes: op['fiscalNotes'],
    additionalSeller: normalizeSeller(op['additionalSeller']),
    paymentMethod: op['paymentMethod'],
    splitPayment: Boolean(op['splitPayment']),
    payments: asList(op['payments']).map(normalizePayment),
    ...passThrough(op),
    updatedAt: Date.now(),
    data_classification: 'internal',
  };
}

/** The notes, seller, idempotency key and document id, when the operation has them. */
function passThrough(op: Loose): Partial<SalesDraft> {
  const kept: Partial<SalesDraft> = {};
  if (typeof op['notes'] === 'string') kept.notes = op['notes'];
  if (op['seller'] !== null && typeof op['seller'] === 'object') kept.seller = op['seller'];
  if (typeof op['idempotencyKey'] === 'string') kept.idempotencyKey = op['idempotencyKey'];
  if (op['documentId'] !== null && op['documentId'] !== undefined) {
    kept.documentId = op['documentId'];
  }
  return kept;
}

/** The body of a draft's queued sale; a counter sale (no customer) is queued too. */
export function toQueuedSalePayload(draft: SalesDraft): QueuedSalePayload | undefined {
  if (!draft.lines?.length) return undefined;
  return {
    kind: draft.kind,
    customerId: draft.customerId ?? null,
    lines: draft.lines.map((line) => ({
      catalogItemId: line.catalogItemId,
      catalogKind: line.catalogKind,
      name: line.name,
      sku: line.sku,
      unit: line.unit,
      quantity: line.quantity,
      unitPrice: line.unitPrice,
      discountPercent: line.discountPercent,
      discountAmount: line.discountAmount,
      totalPrice: line.totalPrice,
    })),
  };
}

export function draftRecordKey(
  organizationId: string | number,
  ownerId: string,
  draftId: string,
): string {
  return [organizationId, ownerId, 'sales-drafts', draftId].join(':');
}
