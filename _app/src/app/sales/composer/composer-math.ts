// The composer's arithmetic and the texts it writes: totals in whole cents, line discounts and
// their policy, payments, the checks before saving and the document that saving sends.
import {
  Cents,
  beyondOneCent,
  centsText,
  fromCents,
  isDue,
  percentOf,
  roundTo,
  spreadCents,
  toCents,
  decimalValue,
} from '../../shared/format/money';
import { SaleInput, SaleLineInput } from '../sales.models';
import {
  ComposerLine,
  OperationPayment,
  SalesOperation,
  fiscalLabel,
  paymentLabel,
  shippingLabel,
} from './composer.models';

export interface OperationTotals {
  subtotal: Cents;
  lineDiscounts: Cents;
  overallDiscount: Cents;
  shipping: Cents;
  total: Cents;
  /** Per line, in order: quantity × unit price, and what is left after the line's discount. */
  gross: Cents[];
  net: Cents[];
}

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));
const quantityOf = (line: Pick<ComposerLine, 'quantity'>) =>
  Math.max(1, Math.round(decimalValue(line.quantity)) || 1);

/** The discount of one unit: the amount when set, else the percentage of the unit price. */
export function unitDiscount(line: ComposerLine): Cents {
  const unit = toCents(line.unitPrice);
  const amount = toCents(line.discountAmount);
  if (amount > 0) return Math.min(amount, unit);
  return percentOf(unit, clamp(decimalValue(line.discountPercent), 0, 100));
}

/** The unit price after the discount, never below 0. */
export const effectiveUnitPrice = (line: ComposerLine): Cents =>
  Math.max(0, toCents(line.unitPrice) - unitDiscount(line));

function lineParts(line: ComposerLine): { gross: Cents; net: Cents } {
  const quantity = quantityOf(line);
  const gross = quantity * toCents(line.unitPrice);
  const amount = toCents(line.discountAmount);
  const discount =
    amount > 0
      ? amount * quantity
      : percentOf(gross, clamp(decimalValue(line.discountPercent), 0, 100));
  return { gross, net: Math.max(0, gross - discount) };
}

export const lineTotal = (line: ComposerLine): Cents => lineParts(line).net;

/** The line with its `totalPrice` recomputed. */
export const withTotal = (line: ComposerLine): ComposerLine => ({
  ...line,
  totalPrice: fromCents(lineTotal(line)),
});

const totalsCache = new WeakMap<SalesOperation, OperationTotals>();

/**
 * The operation's totals. Operations are replaced, never changed, on every edit, so the result is
 * kept per operation object: only the operation that changed is computed again.
 */
export function calculate(op: SalesOperation): OperationTotals {
  const cached = totalsCache.get(op);
  if (cached) return cached;
  const gross: Cents[] = [];
  const net: Cents[] = [];
  let subtotal = 0;
  let kept = 0;
  for (const line of op.lines) {
    const parts = lineParts(line);
    gross.push(parts.gross);
    net.push(parts.net);
    subtotal += parts.gross;
    kept += parts.net;
  }
  // A percentage of the subtotal before line discounts, never more than what the lines hold.
  const overallDiscount = Math.min(
    kept,
    percentOf(subtotal, clamp(decimalValue(op.globalDiscount), 0, 100)),
  );
  const shipping = Math.max(0, toCents(op.shipping));
  const totals: OperationTotals = {
    subtotal,
    lineDiscounts: subtotal - kept,
    overallDiscount,
    shipping,
    total: Math.max(0, kept - overallDiscount + shipping),
    gross,
    net,
  };
  totalsCache.set(op, totals);
  return totals;
}

// ---- line edits ---------------------------------------------------------------------------

/** The quantity typed: rounded, at least 1, 1 when it is not a number. */
export function parseQuantity(input: unknown): number {
  const n = Math.round(Number(typeof input === 'string' ? input.replace(',', '.') : input));
  return Number.isFinite(n) && n >= 1 ? n : 1;
}

/** A money input: 0 when it is not a number, never below 0, whole cents. */
export const parseMoney = (input: unknown): number => fromCents(Math.max(0, toCents(input)));

export const setQuantity = (line: ComposerLine, input: unknown): ComposerLine =>
  withTotal({ ...line, quantity: parseQuantity(input) });

export const stepQuantity = (line: ComposerLine, delta: number): ComposerLine =>
  withTotal({ ...line, quantity: Math.max(1, quantityOf(line) + delta) });

export const setUnitPrice = (line: ComposerLine, input: unknown): ComposerLine =>
  withTotal({ ...line, unitPrice: parseMoney(input) });

export function setDiscountPercent(line: ComposerLine, input: unknown): ComposerLine {
  const percent = clamp(decimalValue(input), 0, 100);
  const discountAmount = fromCents(percentOf(toCents(line.unitPrice), percent));
  return withTotal({ ...line, discountPercent: percent, discountAmount });
}

export function setDiscountAmount(line: ComposerLine, input: unknown): ComposerLine {
  const unit = toCents(line.unitPrice);
  const amount = clamp(toCents(input), 0, unit);
  const discountPercent = unit > 0 ? roundTo((amount / unit) * 100, 1) : 0;
  return withTotal({ ...line, discountAmount: fromCents(amount), discountPercent });
}

/** The catalog's discount policy: a maximum percentage and a minimum unit price. */
export function exceedsPolicy(line: ComposerLine): boolean {
  const percent = decimalValue(line.discountPercent);
  if (line.maxDiscountPercent !== null && percent > line.maxDiscountPercent) return true;
  return line.minPrice !== null && effectiveUnitPrice(line) < toCents(line.minPrice);
}

// ---- payments -----------------------------------------------------------------------------

export const paidAmount = (payments: readonly OperationPayment[]): Cents =>
  payments.reduce((sum, p) => sum + toCents(p.amount), 0);

/** What is still due (negative when the payments exceed the total). */
export const remainingAmount = (op: SalesOperation): Cents =>
  calculate(op).total - paidAmount(op.payments);

/** The footer of split payments. */
export function coverageText(remaining: Cents): string {
  if (isDue(remaining)) return `Falta R$ ${decimalBR(remaining)}`;
  if (isDue(-remaining)) return `Excede R$ ${decimalBR(-remaining)}`;
  return 'Total coberto';
}

const decimalFormat = new Intl.NumberFormat('pt-BR', {
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});
/** Cents as a pt-BR decimal with two places ("1.234,50"). */
export const decimalBR = (cents: Cents): string => decimalFormat.format(fromCents(cents));

const changeOf = (received: Cents, due: Cents) => Math.max(0, received - due);

/** The payment line written into the document's notes (amounts with a decimal point). */
export function paymentSummary(op: SalesOperation): string {
  const cashPart = (received: Cents, due: Cents) =>
    ` (Recebido: R$ ${centsText(received)} | Troco: R$ ${centsText(changeOf(received, due))})`;
  if (!op.splitPayment) {
    const received = toCents(op.cashReceived);
    const cash = op.paymentMethod === 'cash' && received > 0;
    return `Forma: ${paymentLabel(op.paymentMethod)}${cash ? cashPart(received, calculate(op).total) : ''}`;
  }
  return op.payments
    .map((p) => {
      const amount = toCents(p.amount);
      const received = toCents(p.cashReceived);
      const cash = p.method === 'cash' && received > 0;
      return `${paymentLabel(p.method)}: R$ ${centsText(amount)}${cash ? cashPart(received, amount) : ''}`;
    })
    .join(' + ');
}

// ---- saving -------------------------------------------------------------------------------

export interface Refusal {
  tone: 'error' | 'warning';
  message: string;
}

/** Why the operation cannot be saved, or null. Policy and stock are not checked here. */
export function validateForSave(op: SalesOperation): Refusal | null {
  if (!op.lines.length)
    return { tone: 'error', message: 'Adicione pelo menos um item à operação.' };
  if (!op.splitPayment) return null;
  const remaining = remainingAmount(op);
  if (!beyondOneCent(remaining)) return null;
  return remaining > 0
    ? {
        tone: 'warning',
        message: `Faltam R$ ${decimalBR(remaining)} para cobrir o total da operação.`,
      }
    : {
        tone: 'warning',
        message: `O total dos pagamentos excede o valor da operação em R$ ${decimalBR(-remaining)}.`,
      };
}

/** The document's notes: the free notes, then shipping, fiscal, second seller and payment. */
export function operationNotes(op: SalesOperation): string {
  const parts: string[] = [];
  const notes = op.notes.trim();
  if (notes) parts.push(notes);
  const shipping = Math.max(0, toCents(op.shipping));
  const typed = op.shippingType !== 'none';
  if (shipping > 0 || typed) {
    parts.push(
      `[Frete: R$ ${centsText(shipping)}${typed ? ` (${shippingLabel(op.shippingType)})` : ''}]`,
    );
  }
  if (op.fiscalType !== 'none') {
    const taxId = op.fiscalTaxId ? ` - CPF/CNPJ: ${op.fiscalTaxId}` : '';
    const remarks = op.fiscalNotes ? ` - Obs Fiscal: ${op.fiscalNotes}` : '';
    parts.push(`[Fiscal: ${fiscalLabel(op.fiscalType)}${taxId}${remarks}]`);
  }
  if (op.additionalSeller) {
    const commission = op.additionalSeller.commissionPercent ?? 50;
    parts.push(`[Vendedor Adicional: ${op.additionalSeller.name} (${commission}% comissão)]`);
  }
  parts.push(`[Pagamento: ${paymentSummary(op)}]`);
  return parts.join('\n');
}

const lineInput = (line: ComposerLine, totalPrice: Cents): SaleLineInput => ({
  catalogItemId: line.catalogItemId,
  catalogKind: line.catalogKind,
  name: line.name,
  sku: line.sku,
  unit: line.unit,
  quantity: quantityOf(line),
  unitPrice: line.unitPrice,
  discountPercent: line.discountPercent,
  discountAmount: line.discountAmount,
  totalPrice: fromCents(totalPrice),
});

/**
 * The `SaleInput` of the operation. The overall discount is spread over the lines by their gross
 * amounts in whole cents, so the lines' totals add up exactly to subtotal − line discounts −
 * overall discount; shipping travels only in the notes.
 */
export function onlineInput(op: SalesOperation): SaleInput {
  const totals = calculate(op);
  const shares = spreadCents(totals.overallDiscount, totals.gross, totals.net);
  const lines = op.lines.map((line, i) => {
    if (!shares[i]) return lineInput(line, totals.net[i]);
    const total = totals.net[i] - shares[i];
    const discount = totals.gross[i] - total;
    const quantity = quantityOf(line);
    return {
      ...lineInput(line, total),
      discountAmount: roundTo(discount / quantity / 100, 6),
      discountPercent: totals.gross[i] > 0 ? roundTo((discount / totals.gross[i]) * 100, 2) : 0,
    };
  });
  const input: SaleInput = {
    kind: op.kind,
    customerId: op.customer?.id ?? null,
    sellerId: op.seller?.id ?? null,
    lines,
    notes: operationNotes(op),
  };
  if (op.dueDate) input.dueDate = op.dueDate;
  return input;
}
