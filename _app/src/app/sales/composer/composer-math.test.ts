import { OperationPayment } from './composer.models';
import {
  calculate,
  coverageText,
  exceedsPolicy,
  onlineInput,
  operationNotes,
  parseQuantity,
  remainingAmount,
  setDiscountAmount,
  setDiscountPercent,
  setQuantity,
  validateForSave,
} from './composer-math';
import { line, operation } from './composer-testing';

const pay = (method: string, amount: number, cashReceived?: number): OperationPayment => ({
  id: method + amount,
  method,
  amount,
  cashReceived,
});

describe('composer totals', () => {
  it('the worked example: 51.00, the overall discount on the subtotal before line discounts', () => {
    const op = operation({
      lines: [
        setDiscountPercent(line({ catalogItemId: 1, quantity: 2, unitPrice: 10 }), 10),
        line({ catalogItemId: 2, quantity: 2, unitPrice: 10 }),
      ],
      globalDiscount: 5,
      shipping: 15,
    });
    expect(op.lines.map((l) => l.totalPrice)).toEqual([18, 20]);
    expect(calculate(op)).toMatchObject({
      subtotal: 4000,
      lineDiscounts: 200,
      overallDiscount: 200,
      shipping: 1500,
      total: 5100,
    });
  });

  it('is exact where floating point is not', () => {
    const op = operation({
      lines: [
        line({ unitPrice: 0.1 }),
        line({ unitPrice: 0.2, catalogItemId: 2 }),
        line({ unitPrice: 0.3, catalogItemId: 3 }),
      ],
    });
    expect(calculate(op).total).toBe(60);
  });

  it('computes again only the operation that changed', () => {
    const op = operation({ lines: [line()] });
    expect(calculate(op)).toBe(calculate(op));
    expect(calculate({ ...op, shipping: 1 })).not.toBe(calculate(op));
  });

  it('the overall discount never takes the total below 0', () => {
    const op = operation({
      lines: [setDiscountPercent(line({ unitPrice: 10 }), 60)],
      globalDiscount: 100,
    });
    expect(calculate(op)).toMatchObject({
      subtotal: 1000,
      lineDiscounts: 600,
      overallDiscount: 400,
      total: 0,
    });
  });
});

describe('line edits', () => {
  it.each([
    [2.6, 3],
    ['2.6', 3],
    [0, 1],
    ['abc', 1],
    [-4, 1],
    [7, 7],
  ])('quantity %j becomes %i', (input, expected) => {
    expect(parseQuantity(input)).toBe(expected);
    expect(setQuantity(line({ unitPrice: 2 }), input).totalPrice).toBe(2 * expected);
  });

  it('sets percentage and amount from each other, rounded', () => {
    expect(setDiscountAmount(line({ unitPrice: 7 }), 3)).toMatchObject({
      discountPercent: 42.9,
      discountAmount: 3,
      totalPrice: 4,
    });
    expect(setDiscountPercent(line({ unitPrice: 9.99 }), 33)).toMatchObject({
      discountAmount: 3.3,
      totalPrice: 6.69,
    });
  });

  it('clamps the amount to the unit price and the percentage to 100', () => {
    expect(setDiscountAmount(line({ unitPrice: 7 }), 9)).toMatchObject({
      discountAmount: 7,
      discountPercent: 100,
      totalPrice: 0,
    });
    expect(setDiscountPercent(line({ unitPrice: 7 }), 150)).toMatchObject({
      discountPercent: 100,
      totalPrice: 0,
    });
    expect(setDiscountAmount(line({ unitPrice: 0 }), 3).discountPercent).toBe(0);
  });

  it.each([
    ['10 % is within', (l: ReturnType<typeof line>) => setDiscountPercent(l, 10), false],
    ['12 % exceeds the maximum', (l: ReturnType<typeof line>) => setDiscountPercent(l, 12), true],
    [
      '11.00 off goes under the minimum price',
      (l: ReturnType<typeof line>) => setDiscountAmount(l, 11),
      true,
    ],
  ])('policy: %s', (_, edit, exceeded) => {
    const policy = line({ unitPrice: 100, maxDiscountPercent: 10, minPrice: 90 });
    const edited = edit(policy);
    expect(exceedsPolicy(edited)).toBe(exceeded);
    expect(validateForSave(operation({ lines: [edited] }))).toBeNull();
  });
});

describe('payments and the checks before saving', () => {
  const hundred = () => operation({ lines: [line({ unitPrice: 100 })], splitPayment: true });

  it('60.00 + 39.99 shows one cent due and still saves; 60.00 + 39.98 is refused', () => {
    const short1 = { ...hundred(), payments: [pay('pix', 60), pay('card', 39.99)] };
    expect(remainingAmount(short1)).toBe(1);
    expect(coverageText(remainingAmount(short1))).toBe('Falta R$ 0,01');
    expect(validateForSave(short1)).toBeNull();
    const short2 = { ...hundred(), payments: [pay('pix', 60), pay('card', 39.98)] };
    expect(validateForSave(short2)).toEqual({
      tone: 'warning',
      message: 'Faltam R$ 0,02 para cobrir o total da operação.',
    });
  });

  it('refuses payments over the total and no lines at all', () => {
    const over = { ...hundred(), payments: [pay('pix', 100.5)] };
    expect(coverageText(remainingAmount(over))).toBe('Excede R$ 0,50');
    expect(validateForSave(over)?.message).toBe(
      'O total dos pagamentos excede o valor da operação em R$ 0,50.',
    );
    expect(validateForSave(operation())).toEqual({
      tone: 'error',
      message: 'Adicione pelo menos um item à operação.',
    });
    expect(coverageText(0)).toBe('Total coberto');
  });
});

describe('the document sent', () => {
  it('writes the notes in order, amounts with a decimal point', () => {
    const op = operation({
      lines: [line({ unitPrice: 80 })],
      notes: '  Cliente pediu embalagem  ',
      shipping: 15,
      shippingType: 'cif',
      fiscalType: 'nfe',
      fiscalTaxId: '123.456.789-09',
      fiscalNotes: 'Isento',
      additionalSeller: { id: 9, name: 'Bruno', email: '' },
      paymentMethod: 'cash',
      cashReceived: 100,
    });
    expect(operationNotes(op)).toBe(
      [
        'Cliente pediu embalagem',
        '[Frete: R$ 15.00 (CIF (Emitente))]',
        '[Fiscal: NF-e - CPF/CNPJ: 123.456.789-09 - Obs Fiscal: Isento]',
        '[Vendedor Adicional: Bruno (50% comissão)]',
        '[Pagamento: Forma: Dinheiro (Recebido: R$ 100.00 | Troco: R$ 5.00)]',
      ].join('\n'),
    );
    const split = operation({
      lines: [line({ unitPrice: 80 })],
      splitPayment: true,
      payments: [pay('pix', 50), pay('cash', 30, 50)],
    });
    expect(operationNotes(split)).toBe(
      '[Pagamento: PIX: R$ 50.00 + Dinheiro: R$ 30.00 (Recebido: R$ 50.00 | Troco: R$ 20.00)]',
    );
    expect(operationNotes(operation({ shipping: 0, shippingType: 'none' }))).toBe(
      '[Pagamento: Forma: PIX]',
    );
  });

  it('spreads the overall discount so the lines add up exactly', () => {
    const op = operation({
      lines: [
        line({ catalogItemId: 1, quantity: 3, unitPrice: 3.33 }),
        line({ catalogItemId: 2, quantity: 1, unitPrice: 1.67 }),
        line({ catalogItemId: -5, quantity: 1, unitPrice: 5 }),
      ],
      globalDiscount: 7,
      shipping: 10,
      dueDate: '2026-12-20',
      customer: { id: 4, name: 'Ana' },
    });
    const totals = calculate(op);
    const input = onlineInput(op);
    const sum = input.lines.reduce((s, l) => s + Math.round(l.totalPrice * 100), 0);
    expect(sum).toBe(totals.subtotal - totals.lineDiscounts - totals.overallDiscount);
    expect(input).toMatchObject({
      kind: 'sales',
      customerId: 4,
      sellerId: 5,
      dueDate: '2026-12-20',
    });
    for (const [i, l] of input.lines.entries()) {
      const gross = Math.round(op.lines[i].unitPrice * 100) * l.quantity;
      expect(Math.round(l.discountAmount * l.quantity * 100)).toBe(
        gross - Math.round(l.totalPrice * 100),
      );
    }
    expect(input.lines[2].catalogItemId).toBe(-5);
  });

  it('gives a line that cannot take its share to the others, never below 0', () => {
    const op = operation({
      lines: [
        setDiscountPercent(line({ catalogItemId: 1, unitPrice: 10 }), 100),
        line({ catalogItemId: 2, unitPrice: 10 }),
      ],
      globalDiscount: 40,
    });
    const input = onlineInput(op);
    expect(input.lines.map((l) => l.totalPrice)).toEqual([0, 2]);
    expect(input.lines[1]).toMatchObject({ discountAmount: 8, discountPercent: 80 });
    expect(input).not.toHaveProperty('dueDate');
  });
});
