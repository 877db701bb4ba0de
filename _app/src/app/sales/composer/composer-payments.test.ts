import { OperationPayment, SalesOperation } from './composer.models';
import {
  addPayment,
  commission,
  editPayment,
  globalDiscount,
  payRemaining,
  paymentMethod,
  percentFrom,
  removePayment,
  split,
} from './composer-payments';
import { line, operation } from './composer-testing';

const pay = (id: string, method: string, amount: number, cashReceived?: number) =>
  ({
    id,
    method,
    amount,
    ...(cashReceived === undefined ? {} : { cashReceived }),
  }) as OperationPayment;

/** A sale of R$ 100,00 with the given payments. */
const hundred = (overrides: Partial<SalesOperation> = {}) =>
  operation({ lines: [line({ unitPrice: 100 })], ...overrides });

describe('percentages typed in a box', () => {
  it.each([
    ['12,5', 12.5],
    [150, 100],
    [-3, 0],
    ['abc', 0],
    [null, 0],
  ])('%j reads as %d', (input, expected) => {
    expect(percentFrom(input)).toBe(expected);
    expect(globalDiscount(input)).toEqual({ globalDiscount: expected });
  });

  it('the commission changes only with a second seller', () => {
    expect(commission(hundred(), 30)).toBeNull();
    const extra = { id: 2, name: 'Bia', email: 'b@x', commissionPercent: 50 };
    expect(commission(hundred({ additionalSeller: extra }), '120')).toEqual({
      additionalSeller: { ...extra, commissionPercent: 100 },
    });
  });
});

describe('payment edits', () => {
  const two = [pay('a', 'pix', 60), pay('b', 'card', 30, 0)];

  it.each<
    [string, SalesOperation, (op: SalesOperation) => Partial<SalesOperation> | null, unknown]
  >([
    [
      'a single payment takes the total in the new method, keeping its id',
      hundred({ payments: [pay('a', 'pix', 10)] }),
      (op) => paymentMethod(op, 'cash'),
      { paymentMethod: 'cash', payments: [{ id: 'a', method: 'cash', amount: 100 }] },
    ],
    [
      'split payments change only the method shown',
      hundred({ splitPayment: true, payments: two }),
      (op) => paymentMethod(op, 'cash'),
      { paymentMethod: 'cash' },
    ],
    [
      'splitting keeps the entries there are',
      hundred({ payments: two }),
      (op) => split(op, true),
      { splitPayment: true, payments: two },
    ],
    [
      'joining keeps the first method and cash, with the total',
      hundred({ splitPayment: true, payments: [pay('a', 'cash', 60, 70), two[1]] }),
      (op) => split(op, false),
      {
        splitPayment: false,
        paymentMethod: 'cash',
        cashReceived: 70,
        payments: [{ id: 'a', method: 'cash', amount: 100 }],
      },
    ],
    [
      'splitting twice changes nothing',
      hundred({ splitPayment: true }),
      (op) => split(op, true),
      null,
    ],
    [
      '"+ Restante" adds what is still due to the entry',
      hundred({ splitPayment: true, payments: two }),
      (op) => payRemaining(op, 1),
      { payments: [two[0], { ...two[1], amount: 40 }] },
    ],
    [
      '"+ Restante" with nothing due changes nothing',
      hundred({ payments: [pay('a', 'pix', 100)] }),
      (op) => payRemaining(op, 0),
      null,
    ],
    [
      '"+ Restante" on a missing entry changes nothing',
      hundred({ payments: two }),
      (op) => payRemaining(op, 5),
      null,
    ],
    [
      'an edit changes only its entry',
      hundred({ payments: two }),
      (op) => editPayment(op, 0, { amount: 55 }),
      { payments: [{ ...two[0], amount: 55 }, two[1]] },
    ],
    [
      'removing takes the entry out',
      hundred({ payments: two }),
      (op) => removePayment(op, 0),
      { payments: [two[1]] },
    ],
    ['the last entry stays', hundred({ payments: [two[0]] }), (op) => removePayment(op, 0), null],
  ])('%s', (_, op, edit, expected) => {
    const changes = edit(op);
    if (expected === null) expect(changes).toBeNull();
    else expect(changes).toMatchObject(expected as object);
  });

  it.each([
    ['what is still due', [pay('a', 'pix', 60)], 40],
    ['nothing when the total is covered', [pay('a', 'pix', 100)], 0],
    ['nothing when the payments exceed it', [pay('a', 'pix', 120)], 0],
  ])('a new entry takes %s', (_, payments, amount) => {
    const changes = addPayment(hundred({ splitPayment: true, payments }), 'card');
    expect(changes?.payments?.at(-1)).toMatchObject({ method: 'card', amount });
    expect(changes?.payments?.slice(0, -1)).toEqual(payments);
  });
});
