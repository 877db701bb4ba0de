// Making and converting operations: new tabs, numbering, documents and drafts, sellers, items.
import { CatalogItem } from '../../core/api/catalog.models';
import { Member } from '../../core/api/member.models';
import { SalesDraft } from '../../core/offline/offline-models';
import { SessionUser } from '../../core/session/session-models';
import { fromCents, toCents, decimalValue } from '../../shared/format/money';
import { saleNumberPrefixes } from '../sales-rules';
import { SaleDocument, SaleKind } from '../sales.models';
import {
  ComposerLine,
  OperationPayment,
  PaymentMethod,
  SaleSeller,
  SalesOperation,
} from './composer.models';
import { withTotal } from './composer-math';

/** A random id: the browser's UUID, else the time and random base-36 characters. */
export function randomId(prefix = 'op'): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  return uuid ?? `${prefix}-${Date.now()}-${Math.random().toString(36).slice(2, 10)}`;
}

export const newPayment = (
  method: PaymentMethod,
  amount = 0,
  id = randomId('pay'),
): OperationPayment => ({
  id,
  method,
  amount,
});

/** The signed-in user as the operation's seller. */
export function defaultSeller(user: SessionUser | null): SaleSeller {
  const id = Number(user?.id);
  return {
    id: Number.isFinite(id) ? id : 0,
    name: user?.name || user?.firstName || 'Você',
    email: user?.email ?? '',
    role: 'Operador comercial',
    avatarUrl: user?.avatarUrl,
    isSelf: true,
  };
}

/** The local number: prefix, "-", loaded documents plus open operations of the kind plus 1. */
export function nextNumber(
  kind: SaleKind,
  documents: readonly Pick<SaleDocument, 'kind'>[],
  operations: readonly Pick<SalesOperation, 'kind'>[],
): string {
  const count =
    documents.filter((d) => d.kind === kind).length +
    operations.filter((o) => o.kind === kind).length +
    1;
  return `${saleNumberPrefixes[kind]}-${String(count).padStart(4, '0')}`;
}

export function createOperation(
  kind: SaleKind,
  number: string,
  seller: SaleSeller,
): SalesOperation {
  return {
    id: randomId(),
    kind,
    number,
    customer: null,
    walkIn: kind === 'sales',
    seller,
    lines: [],
    itemKind: 'product',
    globalDiscount: 0,
    shipping: 0,
    shippingType: 'none',
    dueDate: '',
    fiscalType: 'none',
    fiscalTaxId: '',
    fiscalNotes: '',
    additionalSeller: null,
    paymentMethod: 'pix',
    cashReceived: 0,
    splitPayment: false,
    payments: [newPayment('pix')],
    notes: '',
  };
}

const asLine = (line: Partial<ComposerLine>): ComposerLine => ({
  catalogItemId: Number(line.catalogItemId),
  catalogKind: line.catalogKind ?? 'product',
  name: String(line.name ?? ''),
  sku: String(line.sku ?? ''),
  unit: String(line.unit ?? 'un'),
  quantity: Math.max(1, Math.round(decimalValue(line.quantity)) || 1),
  unitPrice: fromCents(toCents(line.unitPrice)),
  discountPercent: decimalValue(line.discountPercent),
  discountAmount: fromCents(toCents(line.discountAmount)),
  totalPrice: fromCents(toCents(line.totalPrice)),
  availableStock: decimalValue(line.availableStock),
  maxDiscountPercent: null,
  minPrice: null,
});

/** A pipeline conversion: the document's customer, seller, lines and terms in a new tab. */
export function operationFromDocument(
  document: SaleDocument,
  kind: SaleKind,
  number: string,
  fallbackSeller: SaleSeller,
): SalesOperation {
  const op = createOperation(kind, number, fallbackSeller);
  const customer =
    document.customerId !== null && document.customerId !== undefined && document.customerId !== ''
      ? {
          id: document.customerId,
          name: document.customerName ?? '',
          document: document.customerDocument,
          email: document.customerEmail,
        }
      : null;
  const sellerId = Number(document.sellerId);
  const seller: SaleSeller =
    document.sellerId !== null && document.sellerId !== undefined
      ? {
          id: Number.isFinite(sellerId) ? sellerId : 0,
          name: document.sellerName || 'Vendedor',
          email: '',
          role: 'Vendedor',
          isSelf: String(document.sellerId) === String(fallbackSeller.id),
        }
      : fallbackSeller;
  return {
    ...op,
    customer,
    walkIn: kind === 'sales' && !customer,
    seller,
    lines: (document.lines ?? []).map((line) => asLine(line)),
    dueDate: document.dueDate ?? '',
    fiscalTaxId: document.customerDocument ?? '',
    payments: [newPayment('pix', fromCents(toCents(document.total)))],
    notes: document.notes ?? '',
  };
}

/** What the device keeps of an operation (the engine normalises it further). */
export function draftFromOperation(op: SalesOperation): Record<string, unknown> {
  return {
    id: op.id,
    kind: op.kind,
    customerId: op.customer?.id ?? null,
    lines: op.lines.map(({ costPrice: _cost, ...line }) => line),
    globalDiscount: op.globalDiscount,
    shipping: op.shipping,
    shippingType: op.shippingType,
    dueDate: op.dueDate,
    fiscalType: op.fiscalType,
    fiscalTaxId: op.fiscalTaxId,
    fiscalNotes: op.fiscalNotes,
    additionalSeller: op.additionalSeller,
    paymentMethod: op.paymentMethod,
    splitPayment: op.splitPayment,
    payments: op.payments,
    notes: op.notes,
    seller: op.seller,
    idempotencyKey: op.idempotencyKey,
    documentId: op.documentId,
  };
}

const text = (value: unknown, fallback = ''): string =>
  typeof value === 'string' ? value : fallback;

/** An operation restored from the device; drafts of older versions have no notes or seller. */
export function operationFromDraft(
  draft: SalesDraft,
  number: string,
  fallbackSeller: SaleSeller,
): SalesOperation {
  const kind = draft.kind as SaleKind;
  const op = createOperation(kind, number, fallbackSeller);
  const customerId = draft.customerId as SalesOperation['documentId'] | null | undefined;
  const hasCustomer = customerId !== null && customerId !== undefined && customerId !== '';
  const method = text(draft.paymentMethod, 'pix');
  const payments = (draft.payments ?? []).map((p) => ({ ...p, method: text(p.method, 'pix') }));
  const seller = draft.seller as SaleSeller | undefined;
  const restored: SalesOperation = {
    ...op,
    id: draft.id,
    customer: hasCustomer ? { id: customerId, name: 'Cliente selecionado' } : null,
    walkIn: kind === 'sales' && !hasCustomer,
    seller: seller && typeof seller === 'object' && seller.name ? seller : fallbackSeller,
    lines: (draft.lines ?? []).map((line) => asLine(line as Partial<ComposerLine>)),
    globalDiscount: draft.globalDiscount,
    shipping: draft.shipping,
    shippingType: text(draft.shippingType, 'none'),
    dueDate: text(draft.dueDate),
    fiscalType: text(draft.fiscalType, 'none'),
    fiscalTaxId: text(draft.fiscalTaxId),
    fiscalNotes: text(draft.fiscalNotes),
    additionalSeller: draft.additionalSeller
      ? { ...draft.additionalSeller, email: text(draft.additionalSeller.email) }
      : null,
    paymentMethod: method,
    splitPayment: Boolean(draft.splitPayment),
    payments: payments.length ? payments : [newPayment(method)],
    notes: text(draft.notes),
  };
  if (typeof draft.idempotencyKey === 'string') restored.idempotencyKey = draft.idempotencyKey;
  if (draft.documentId !== undefined && draft.documentId !== null) {
    restored.documentId = draft.documentId as SalesOperation['documentId'];
  }
  return restored;
}

/** An operation worth keeping on the device: it names a customer or holds a line. */
export const hasContent = (op: Pick<SalesOperation, 'customer' | 'lines'>): boolean =>
  op.customer !== null || op.lines.length > 0;

// ---- sellers ------------------------------------------------------------------------------

export function sellerEntries(members: readonly Member[], self: SaleSeller): SaleSeller[] {
  const entries = members.map((member): SaleSeller => {
    const id = Number(member.user_id ?? member.id);
    const isSelf = String(member.user_id ?? member.id) === String(self.id);
    const name =
      [member.first_name, member.last_name].filter(Boolean).join(' ').trim() || member.email;
    return {
      id: Number.isFinite(id) ? id : 0,
      name: isSelf ? `${name} (Você)` : name,
      email: member.email,
      role: member.roles?.[0]?.name || (member.is_owner ? 'Proprietário' : 'Vendedor'),
      avatarUrl: member.avatar_url ?? undefined,
      isSelf,
    };
  });
  return entries.some((e) => e.isSelf) ? entries : [self, ...entries];
}

export function filterSellers(entries: readonly SaleSeller[], search: string): SaleSeller[] {
  const needle = search.trim().toLowerCase();
  if (!needle) return [...entries];
  return entries.filter((e) =>
    [e.name, e.email, e.role].some((field) => (field ?? '').toLowerCase().includes(needle)),
  );
}

/** First two letters in capitals; `fallback` without a name. */
export const initialsOf = (name: string | undefined, fallback = ''): string =>
  (name ?? '').trim().slice(0, 2).toUpperCase() || fallback;

// ---- items --------------------------------------------------------------------------------

const numberOrNull = (value: unknown): number | null => {
  if (value === null || value === undefined || value === '') return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : null;
};

/** A catalog product as a new line of the operation's item kind. */
export function lineFromItem(item: CatalogItem, kind: 'product' | 'service'): ComposerLine {
  const unitPrice = fromCents(toCents(item.sale_price));
  return {
    catalogItemId: Number(item.id),
    catalogKind: kind,
    name: item.name ?? '',
    sku: item.sku ?? '',
    unit: item.unit || 'un',
    quantity: 1,
    unitPrice,
    discountPercent: 0,
    discountAmount: 0,
    totalPrice: unitPrice,
    availableStock: decimalValue(item.stock_quantity),
    costPrice: decimalValue(item.cost_price),
    maxDiscountPercent: numberOrNull(item.max_discount_percent),
    minPrice: numberOrNull(item.min_price),
  };
}

/** Adds an item: one more of the same item, or a new line; the toast text for a repeat. */
export function addItem(
  lines: readonly ComposerLine[],
  item: CatalogItem,
  kind: 'product' | 'service',
): { lines: ComposerLine[]; repeated?: string } {
  const index = lines.findIndex(
    (l) => l.catalogItemId === Number(item.id) && l.catalogKind === kind,
  );
  if (index < 0) return { lines: [...lines, lineFromItem(item, kind)] };
  const line = withTotal({ ...lines[index], quantity: lines[index].quantity + 1 });
  const next = [...lines];
  next[index] = line;
  return { lines: next, repeated: `+1 ${line.name} (${line.quantity} un)` };
}

export interface ManualItemFields {
  name: string;
  price: number | null;
  quantity: number;
  kind: 'product' | 'service';
  unit: string;
}

export const defaultManualItem = (): ManualItemFields => ({
  name: '',
  price: null,
  quantity: 1,
  kind: 'product',
  unit: 'un',
});

/** A typed item: negative id from the clock and a random part, SKU "MANUAL". */
export function manualLine(fields: ManualItemFields, now: number, random: number): ComposerLine {
  const unitPrice = fromCents(Math.max(0, toCents(fields.price)));
  const quantity = Math.max(1, Math.round(decimalValue(fields.quantity)) || 1);
  return {
    catalogItemId: -(now % 1_000_000_000) - Math.floor(random * 1000),
    catalogKind: fields.kind,
    name: fields.name.trim(),
    sku: 'MANUAL',
    unit: fields.unit.trim() || 'un',
    quantity,
    unitPrice,
    discountPercent: 0,
    discountAmount: 0,
    totalPrice: fromCents(toCents(unitPrice) * quantity),
    availableStock: 999,
    maxDiscountPercent: null,
    minPrice: null,
  };
}

// ---- dates --------------------------------------------------------------------------------

const pad = (n: number) => String(n).padStart(2, '0');

/** The local calendar date as yyyy-mm-dd. */
export function localDate(at: Date): string {
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

/** Today (local) plus a number of days, as yyyy-mm-dd. */
export function daysFromToday(days: number, now: Date): string {
  const at = new Date(now.getFullYear(), now.getMonth(), now.getDate() + days);
  return localDate(at);
}
