// The payment and discount edits of an operation: each gives the changes to make, or null when
// there is nothing to change.
import { decimalValue, fromCents, toCents } from '../../shared/format/money';
import { OperationPayment, PaymentMethod, SalesOperation } from './composer.models';
import { calculate, remainingAmount } from './composer-math';
import { newPayment } from './composer-operations';

export type OperationChanges = Partial<SalesOperation> | null;

/** A percentage typed in a box: 0 to 100, anything unreadable 0. */
export function percentFrom(input: unknown): number {
  const n = decimalValue(input);
  return Math.min(100, Math.max(0, Number.isFinite(n) ? n : 0));
}

export const globalDiscount = (input: unknown): Partial<SalesOperation> => ({
  globalDiscount: percentFrom(input),
});

/** The second seller's share of the commission. */
export function commission(op: SalesOperation, input: unknown): OperationChanges {
  if (!op.additionalSeller) return null;
  return { additionalSeller: { ...op.additionalSeller, commissionPercent: percentFrom(input) } };
}

/** A single payment takes the whole total in the new method; split payments keep their entries. */
export function paymentMethod(op: SalesOperation, method: PaymentMethod): OperationChanges {
  if (op.splitPayment) return { paymentMethod: method };
  const total = fromCents(calculate(op).total);
  return { paymentMethod: method, payments: [newPayment(method, total, op.payments[0]?.id)] };
}

/**
 * Splitting keeps the entries there are (or makes one of the total with the cash received);
 * joining keeps the first entry's method and cash, with the whole total.
 */
export function split(op: SalesOperation, on: boolean): OperationChanges {
  if (op.splitPayment === on) return null;
  const total = fromCents(calculate(op).total);
  if (on) {
    const payments = op.payments.length
      ? op.payments
      : [{ ...newPayment(op.paymentMethod, total), cashReceived: op.cashReceived }];
    return { splitPayment: true, payments };
  }
  const first = op.payments[0];
  const method = first?.method ?? op.paymentMethod;
  return {
    splitPayment: false,
    paymentMethod: method,
    cashReceived: first?.cashReceived ?? 0,
    payments: [newPayment(method, total, first?.id)],
  };
}

/** A new entry takes what is still due, if anything. */
export function addPayment(op: SalesOperation, method: PaymentMethod): OperationChanges {
  const remaining = remainingAmount(op);
  return {
    payments: [...op.payments, newPayment(method, remaining > 0 ? fromCents(remaining) : 0)],
  };
}

export const editPayment = (
  op: SalesOperation,
  index: number,
  changes: Partial<OperationPayment>,
): OperationChanges => ({
  payments: op.payments.map((p, i) => (i === index ? { ...p, ...changes } : p)),
});

/** "+ Restante": the entry takes what is still due. */
export function payRemaining(op: SalesOperation, index: number): OperationChanges {
  const entry = op.payments[index];
  const remaining = remainingAmount(op);
  if (!entry || remaining < 1) return null;
  return editPayment(op, index, { amount: fromCents(toCents(entry.amount) + remaining) });
}

/** The last entry stays. */
export function removePayment(op: SalesOperation, index: number): OperationChanges {
  if (op.payments.length <= 1) return null;
  return { payments: op.payments.filter((_, i) => i !== index) };
}
