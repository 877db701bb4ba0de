import { Observable, Subject, of, take, throwError } from 'rxjs';
import { ListResponse } from '../../core/api/api-envelopes';
import { CatalogItem, InventoryCount } from '../../core/api/catalog.models';
import { readAllPages } from './stock-products';
import {
  countDifference,
  countItemsToSend,
  everyItemCounted,
  initialCountValues,
  newCountName,
  positionRows,
  quantityText,
  stockFigures,
  stockTone,
  visibleRows,
} from './stock-rules';

const product = (id: number, extra: Partial<CatalogItem> = {}): CatalogItem => ({
  id,
  name: `Produto ${id}`,
  stock_quantity: 10,
  minimum_stock: 2,
  ...extra,
});

describe('stock position', () => {
  it.each([
    [0, 0, 'out'],
    [-1, 0, 'out'],
    [undefined, undefined, 'out'],
    [3, 5, 'low'],
    [5, 5, 'low'],
    [6, 5, 'healthy'],
  ] as const)('quantity %s with minimum %s is %s', (stock_quantity, minimum_stock, tone) => {
    expect(stockTone({ stock_quantity, minimum_stock })).toBe(tone);
  });

  const rows = positionRows([
    product(1, { name: 'Farinha de Trigo', sku: 'far-01' }),
    product(2, { name: 'Açúcar', barcode: '789100', stock_quantity: 2 }),
    product(3, { name: 'Sal', stock_quantity: 0 }),
    product(4, { name: 'Fermento', sku: 'FER', stock_quantity: 0, minimum_stock: 0 }),
  ]);
  const ids = (list: { item: CatalogItem }[]) => list.map((r) => r.item.id);

  it.each([
    ['', 'all', [1, 2, 3, 4]],
    ['   ', 'all', [1, 2, 3, 4]],
    ['FAR', 'all', [1]],
    ['açú', 'all', [2]],
    ['7891', 'all', [2]],
    ['', 'low', [2]],
    ['', 'out', [3, 4]],
    ['fer', 'out', [4]],
    ['trigofar', 'all', []],
  ] as const)('search %j under %s shows %j', (search, filter, expected) => {
    expect(ids(visibleRows(rows, search, filter))).toEqual(expected);
  });

  it('counts the strip over the tones; 0 of 0 is out, not low', () => {
    expect(stockFigures(rows)).toEqual({ total: 4, healthy: 1, low: 1, out: 2 });
    expect(stockFigures([])).toEqual({ total: 0, healthy: 0, low: 0, out: 0 });
    expect(stockFigures(null)).toEqual({ total: null, healthy: null, low: null, out: null });
  });

  it.each([
    [3, 'kg', '3 kg'],
    [2.5, undefined, '2,5 un'],
    [1.23456, 'un', '1,235 un'],
    [0.1 + 0.2, 'l', '0,3 l'],
    [undefined, '', '0 un'],
  ])('shows quantity %s %s as %s', (value, unit, text) => {
    expect(quantityText(value, unit)).toBe(text);
  });

  it('reads every page of products, in order', () => {
    const pages: Record<number, ListResponse<CatalogItem>> = {
      1: { data: [product(1)], pagination: { total: 3, total_pages: 3 } },
      2: { data: [product(2)], pagination: { total: 3, total_pages: 3 } },
      3: { data: [product(3)], pagination: { total: 3, total_pages: 3 } },
    };
    const asked: number[] = [];
    let result: CatalogItem[] = [];
    readAllPages((page) => (asked.push(page), of(pages[page]))).subscribe((all) => (result = all));
    expect(asked).toEqual([1, 2, 3]);
    expect(result.map((p) => p.id)).toEqual([1, 2, 3]);

    let failed = false;
    readAllPages((page) =>
      page === 2
        ? throwError(() => new Error('x'))
        : (of(pages[page]) as Observable<ListResponse<CatalogItem>>),
    ).subscribe({ error: () => (failed = true) });
    expect(failed).toBe(true);
  });

  it('reads the pages after the first a few at a time and keeps them in page order', () => {
    const waiting = new Map<number, Subject<ListResponse<CatalogItem>>>();
    const asked: number[] = [];
    let most = 0;
    let result: CatalogItem[] = [];
    readAllPages((page) => {
      const answer = new Subject<ListResponse<CatalogItem>>();
      waiting.set(page, answer);
      asked.push(page);
      most = Math.max(most, waiting.size);
      return answer.pipe(take(1));
    }, 3).subscribe((all) => (result = all));
    const answer = (page: number) => {
      const subject = waiting.get(page)!;
      waiting.delete(page);
      subject.next({ data: [product(page)], pagination: { total: 9, total_pages: 9 } });
    };
    answer(1);
    expect(asked).toEqual([1, 2, 3, 4]);
    // Answers come back out of order: the newest asked first.
    while (waiting.size) answer(Math.max(...waiting.keys()));
    expect(most).toBe(3);
    expect(asked).toHaveLength(9);
    expect(result.map((p) => p.id)).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9]);
  });
});

describe('inventory count sheet', () => {
  const count: InventoryCount = {
    id: 7,
    status: 'draft',
    items: [
      { catalog_item_id: 1, expected_quantity: 10, counted_quantity: 8 },
      { catalog_item_id: 2, expected_quantity: 5, counted_quantity: null },
      { catalog_item_id: 3, expected_quantity: 4, counted_quantity: null },
    ],
  };

  it('starts from the stored counts', () => {
    expect(initialCountValues(count)).toEqual({ 1: 8, 2: null, 3: null });
  });

  it('computes a draft difference from typed values and a completed one from the server', () => {
    const values = { 1: 8, 2: null, 3: 0 };
    expect(count.items!.map((item) => countDifference(count, item, values))).toEqual([-2, 0, -4]);
    const done: InventoryCount = { ...count, status: 'completed' };
    const item = { catalog_item_id: 1, expected_quantity: 10, counted_quantity: 8, difference: -3 };
    expect(countDifference(done, item, values)).toBe(-3);
  });

  it('sends only typed items and refuses completion until every item is typed; 0 counts', () => {
    const values = { 1: 8, 2: null, 3: 0 };
    expect(countItemsToSend(count, values)).toEqual([
      { catalog_item_id: 1, counted_quantity: 8 },
      { catalog_item_id: 3, counted_quantity: 0 },
    ]);
    expect(everyItemCounted(count, values)).toBe(false);
    expect(everyItemCounted(count, { ...values, 2: 0 })).toBe(true);
  });

  it('names a new count after today in the pt-BR short form', () => {
    expect(newCountName(new Date(2026, 0, 31, 22, 0))).toBe('Inventário 31/01/2026');
  });
});
