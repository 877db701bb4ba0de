import { formatDate } from '../../shared/format';
import { SaleDocument } from '../sales.models';
import { calculate } from './composer-math';
import {
  addItem,
  daysFromToday,
  draftFromOperation,
  filterSellers,
  manualLine,
  nextNumber,
  operationFromDocument,
  operationFromDraft,
  sellerEntries,
} from './composer-operations';
import { line, operation, seller } from './composer-testing';
import { normalizeSalesDraft } from '../../core/offline/sales-draft';
import { Member } from '../../core/api/member.models';

describe('numbering', () => {
  it('counts loaded documents and open tabs of the kind', () => {
    const docs = [{ kind: 'sales' }, { kind: 'sales' }, { kind: 'sales' }, { kind: 'quotes' }];
    const ops = [{ kind: 'sales' as const }, { kind: 'sales' as const }];
    expect(nextNumber('sales', docs, ops)).toBe('VEN-0006');
    expect(nextNumber('quotes', docs, ops)).toBe('ORC-0002');
    expect(nextNumber('orders', [], [])).toBe('PED-0001');
    expect(nextNumber('sales', Array(9999).fill({ kind: 'sales' }), [])).toBe('VEN-10000');
  });
});

describe('items', () => {
  it('adding the same product twice makes one line of 2', () => {
    const item = {
      id: 3,
      name: 'Bolo',
      sale_price: 32,
      stock_quantity: 4,
      max_discount_percent: 10,
    };
    const once = addItem([], item, 'product');
    expect(once.repeated).toBeUndefined();
    expect(once.lines[0]).toMatchObject({
      quantity: 1,
      unitPrice: 32,
      totalPrice: 32,
      maxDiscountPercent: 10,
      minPrice: null,
    });
    const twice = addItem(once.lines, item, 'product');
    expect(twice.lines).toHaveLength(1);
    expect(twice.lines[0]).toMatchObject({ quantity: 2, totalPrice: 64 });
    expect(twice.repeated).toBe('+1 Bolo (2 un)');
  });

  it('manual items: price never below 0, distinct negative ids', () => {
    const fields = {
      name: ' Taxa ',
      price: -5,
      quantity: 2,
      kind: 'service' as const,
      unit: ' ',
    };
    const a = manualLine(fields, 1_700_000_000_123, 0.1);
    const b = manualLine({ ...fields, price: 12.345 }, 1_700_000_000_123, 0.2);
    expect(a).toMatchObject({
      name: 'Taxa',
      unitPrice: 0,
      quantity: 2,
      unit: 'un',
      sku: 'MANUAL',
      availableStock: 999,
    });
    expect(a.catalogItemId).toBeLessThan(0);
    expect(b.catalogItemId).not.toBe(a.catalogItemId);
    expect(b).toMatchObject({ unitPrice: 12.35, totalPrice: 24.7 });
  });
});

describe('dates', () => {
  it('today is the local date: 22:30 in São Paulo is still the same day', () => {
    const late = new Date('2026-12-17T01:30:00.000Z'); // 22:30 on the 16th in São Paulo
    expect(daysFromToday(0, late)).toBe('2026-12-16');
    expect(daysFromToday(15, late)).toBe('2026-12-31');
    expect(daysFromToday(30, late)).toBe('2027-01-15');
  });

  it('shows a due date from its text, as a calendar day', () => {
    expect(formatDate('2026-01-01')).toBe('01/01/2026');
  });
});

describe('conversions and drafts', () => {
  const quote: SaleDocument = {
    id: 4,
    kind: 'quotes',
    number: 'ORC-0004',
    status: 'sent',
    customerId: 8,
    customerName: 'Mercado Sol',
    customerDocument: '12.345.678/0001-90',
    sellerId: 9,
    sellerName: '',
    lines: [line({ quantity: 2, unitPrice: 5 })],
    total: 10,
    dueDate: '2026-12-30',
    notes: 'Nota\n[Pagamento: Forma: PIX]',
    updatedAt: '2026-12-16T12:00:00Z',
  };

  it('a quote becomes an order with its customer, seller, lines, terms and notes as they are', () => {
    const op = operationFromDocument(quote, 'orders', 'PED-0001', seller);
    expect(op).toMatchObject({
      kind: 'orders',
      number: 'PED-0001',
      customer: { id: 8, name: 'Mercado Sol', document: '12.345.678/0001-90' },
      walkIn: false,
      seller: { id: 9, name: 'Vendedor' },
      dueDate: '2026-12-30',
      fiscalTaxId: '12.345.678/0001-90',
      notes: 'Nota\n[Pagamento: Forma: PIX]',
      payments: [{ method: 'pix', amount: 10 }],
    });
    expect(calculate(op).total).toBe(1000);
    const walkIn = operationFromDocument(
      { ...quote, customerId: null, sellerId: null },
      'sales',
      'VEN-0001',
      seller,
    );
    expect(walkIn).toMatchObject({ customer: null, walkIn: true, seller });
  });

  it('round-trips through the device: notes, seller, key and document id kept', () => {
    const op = operation({
      customer: { id: 8, name: 'Mercado Sol' },
      lines: [line({ quantity: 3, costPrice: 4 })],
      notes: 'Entregar cedo',
      seller: { ...seller, id: 9, name: 'Bruno', isSelf: false },
      shipping: 12,
      splitPayment: true,
      payments: [{ id: 'p1', method: 'cash', amount: 30, cashReceived: 50 }],
      idempotencyKey: 'k-1',
      documentId: 55,
    });
    const stored = normalizeSalesDraft(draftFromOperation(op));
    expect(stored.lines[0]).not.toHaveProperty('costPrice');
    const back = operationFromDraft(stored, 'VEN-0003', seller);
    expect(back).toMatchObject({
      id: op.id,
      number: 'VEN-0003',
      customer: { id: 8, name: 'Cliente selecionado' },
      notes: 'Entregar cedo',
      seller: { id: 9, name: 'Bruno' },
      shipping: 12,
      splitPayment: true,
      payments: [{ id: 'p1', method: 'cash', amount: 30, cashReceived: 50 }],
      idempotencyKey: 'k-1',
      documentId: 55,
      cashReceived: 0,
    });
    expect(back.lines[0]).toMatchObject({ quantity: 3, totalPrice: 30 });
  });

  it('an older draft restores with the default seller, empty notes and one payment', () => {
    const old = normalizeSalesDraft({
      id: 'old',
      kind: 'sales',
      customerId: null,
      lines: [],
      paymentMethod: 'card',
    });
    expect(operationFromDraft(old, 'VEN-0001', seller)).toMatchObject({
      customer: null,
      walkIn: true,
      seller,
      notes: '',
      shippingType: 'none',
      payments: [{ method: 'card', amount: 0 }],
    });
  });
});

describe('sellers', () => {
  const member = (over: Partial<Member>): Member => ({
    id: 1,
    user_id: 1,
    first_name: '',
    last_name: '',
    email: '',
    status: 'active',
    roles: [],
    ...over,
  });

  it('names members, marks the user and filters locally', () => {
    const entries = sellerEntries(
      [
        member({ user_id: 5, first_name: 'Ana', last_name: 'Souza', is_owner: true }),
        member({ user_id: 6, email: 'caio@x', roles: [{ name: 'Caixa' }] }),
      ],
      seller,
    );
    expect(entries.map((e) => [e.id, e.name, e.role])).toEqual([
      [5, 'Ana Souza (Você)', 'Proprietário'],
      [6, 'caio@x', 'Caixa'],
    ]);
    expect(filterSellers(entries, ' CAIXA ').map((e) => e.id)).toEqual([6]);
    expect(sellerEntries([member({ user_id: 7, first_name: 'Rui' })], seller)[0]).toBe(seller);
  });
});
