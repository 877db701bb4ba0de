import { HttpRequest } from '@angular/common/http';
import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { firstValueFrom } from 'rxjs';
import { RequestCase, expectRequestLine, requestLine, setupHttp } from '../core/api/api-testing';
import { SalesApiService } from './sales-api.service';
import { SaleDocument, SaleLine, isInsufficientStock } from './sales.models';

interface Answer {
  status?: number;
  body?: object;
}
type Backend = (req: HttpRequest<unknown>) => Answer;

/** Answers every request the calls make, through the backend function, until none is pending. */
function serve(http: HttpTestingController, backend: Backend): string[] {
  const seen: string[] = [];
  for (let round = 0; round < 20; round++) {
    const pending = http.match(() => true);
    if (!pending.length) break;
    for (const req of pending) {
      seen.push(requestLine(req.request));
      const { status = 200, body = {} } = backend(req.request);
      if (status >= 400) req.flush(body, { status, statusText: 'Error' });
      else req.flush(body);
    }
  }
  return seen;
}

const line = (id: number, kind: string, quantity: number, name = `Item ${id}`): SaleLine => ({
  catalogItemId: id,
  catalogKind: kind,
  name,
  sku: '',
  unit: 'un',
  quantity,
  unitPrice: 10,
  discountPercent: 0,
  discountAmount: 0,
  totalPrice: 10 * quantity,
});

const doc = (lines: SaleLine[], status = 'pending'): SaleDocument => ({
  id: 7,
  kind: 'sales',
  number: 'VEN-0007',
  status,
  customerId: 1,
  lines,
  total: 0,
  updatedAt: '2026-12-16T12:00:00.000Z',
});

describe('SalesApiService', () => {
  let http: HttpTestingController;
  let api: SalesApiService;

  beforeEach(() => {
    http = setupHttp();
    api = TestBed.inject(SalesApiService);
  });
  afterEach(() => http.verify());

  const cases: RequestCase<SalesApiService>[] = [
    ['list, defaults', (a) => a.list(), 'GET /api/v1/sales?page=1&limit=20'],
    [
      'list, every filter trimmed, in order',
      (a) =>
        a.list(
          {
            search: ' ana ',
            status: 'draft',
            kind: 'quotes',
            customerId: 3,
            dateFrom: '2026-01-01',
            dateTo: '2026-02-01',
            sort: ' -total ',
          },
          2,
          50,
        ),
      'GET /api/v1/sales?page=2&limit=50&search=ana&status=draft&kind=quotes&customer_id=3&date_from=2026-01-01&date_to=2026-02-01&sort=-total',
    ],
    [
      'list, blank filters dropped',
      (a) => a.list({ search: '  ', sort: ' ', kind: null }),
      'GET /api/v1/sales?page=1&limit=20',
    ],
    ['get', (a) => a.get('a/b'), 'GET /api/v1/sales/a%2Fb'],
    ['status', (a) => a.setStatus(4, 'sent'), 'PATCH /api/v1/sales/4/status'],
    ['complete', (a) => a.complete(4), 'POST /api/v1/sales/4/complete'],
    [
      'customers: active, page 1, trimmed',
      (a) => a.searchCustomers(' ana '),
      'GET /api/v1/customers?page=1&limit=10&sort=-created_at&search=ana&status=active',
    ],
    [
      'items: active products, low stock off',
      (a) => a.searchItems(' pão ', 'product', 10),
      'GET /api/v1/products?page=1&limit=10&search=p%C3%A3o&status=active',
    ],
  ];
  it.each(cases)('%s', (_name, call, line) => {
    expectRequestLine(http, api, call, line);
  });

  it('sends the status and the idempotency key', () => {
    api.setStatus(4, 'sent').subscribe();
    expect(http.expectOne('/api/v1/sales/4/status').request.body).toEqual({ status: 'sent' });
    api
      .create({ kind: 'sales', customerId: null, sellerId: 1, lines: [], notes: '' }, 'k-1')
      .subscribe();
    expect(http.expectOne('/api/v1/sales').request.headers.get('Idempotency-Key')).toBe('k-1');
    api.complete(4).subscribe();
    expect(http.expectOne('/api/v1/sales/4/complete').request.body).toEqual({});
  });

  it('blank searches send nothing and answer an empty list', async () => {
    expect(await firstValueFrom(api.searchCustomers('   '))).toEqual([]);
    expect(await firstValueFrom(api.searchItems('   '))).toEqual([]);
    expect(await firstValueFrom(api.validateStock([]))).toEqual([]);
  });

  it('names customers by display, trade or legal name', async () => {
    const found = firstValueFrom(api.searchCustomers('a'));
    http
      .expectOne(() => true)
      .flush({
        data: [
          { id: 1, display_name: 'Ana', trade_name: 'T', legal_name: 'L', email: 'a@x' },
          { id: 2, trade_name: 'Trade' },
          { id: 3, legal_name: 'Legal' },
        ],
      });
    expect(await found).toEqual([
      { id: 1, name: 'Ana' },
      { id: 2, name: 'Trade' },
      { id: 3, name: 'Legal' },
    ]);
  });

  describe('smartComplete', () => {
    interface Case {
      name: string;
      document: SaleDocument;
      stock?: Record<number, unknown>;
      failMove?: number;
      failStatus?: boolean;
      expectRequests: string[];
      outcome: 'completed' | 'insufficient' | 'http-error';
      movements?: { catalogItemId: number; error: boolean }[];
    }
    /** The sale read, then these items; with `moves`, the status changed, then these items moved. */
    const flow = (reads: number[], moves?: number[]) => [
      'GET /api/v1/sales/7',
      ...reads.map((id) => `GET /api/v1/products/${id}`),
      ...(moves
        ? [
            'PATCH /api/v1/sales/7/status',
            ...moves.map((id) => `POST /api/v1/products/${id}/stock-movements`),
          ]
        : []),
    ];
    const cases: Case[] = [
      {
        name: '4.5 in stock for 5 is short',
        document: doc([line(1, 'product', 5)]),
        stock: { 1: '4.5' },
        expectRequests: flow([1]),
        outcome: 'insufficient',
      },
      {
        name: '5 in stock for 5 passes; status before the movement',
        document: doc([line(1, 'product', 5, 'Pão')]),
        stock: { 1: 5 },
        expectRequests: flow([1], [1]),
        outcome: 'completed',
        movements: [{ catalogItemId: 1, error: false }],
      },
      {
        name: 'two lines of one item are summed (3 + 3 for 5 is short); the item is read once',
        document: doc([line(1, 'product', 3), line(1, 'product', 3)]),
        stock: { 1: 5 },
        expectRequests: flow([1]),
        outcome: 'insufficient',
      },
      {
        name: 'two lines of one item within its stock pass with one read',
        document: doc([line(1, 'product', 2), line(2, 'product', 1), line(1, 'product', 3)]),
        stock: { 1: 5, 2: 1 },
        expectRequests: flow([1, 2], [1, 2, 1]),
        outcome: 'completed',
        movements: [
          { catalogItemId: 1, error: false },
          { catalogItemId: 2, error: false },
          { catalogItemId: 1, error: false },
        ],
      },
      {
        name: 'services only: no check, no movement',
        document: doc([line(4, 'service', 2)]),
        expectRequests: flow([], []),
        outcome: 'completed',
        movements: [],
      },
      {
        name: 'a deleted item counts as none available',
        document: doc([line(9, 'product', 1)]),
        expectRequests: flow([9]),
        outcome: 'insufficient',
      },
      {
        name: 'a manual product is neither checked nor moved',
        document: doc([line(-12345, 'product', 3), line(1, 'product', 1)]),
        stock: { 1: 10 },
        expectRequests: flow([1], [1]),
        outcome: 'completed',
        movements: [{ catalogItemId: 1, error: false }],
      },
      {
        name: 'already completed changes nothing',
        document: doc([line(1, 'product', 1)], 'completed'),
        expectRequests: flow([]),
        outcome: 'completed',
        movements: [],
      },
      {
        name: 'one of three movements failing still completes',
        document: doc([line(1, 'product', 1), line(2, 'product', 1), line(3, 'product', 1)]),
        stock: { 1: 9, 2: 9, 3: 9 },
        failMove: 2,
        expectRequests: flow([1, 2, 3], [1, 2, 3]),
        outcome: 'completed',
        movements: [
          { catalogItemId: 1, error: false },
          { catalogItemId: 2, error: true },
          { catalogItemId: 3, error: false },
        ],
      },
      {
        name: 'a failed status change posts no movement',
        document: doc([line(1, 'product', 1)]),
        stock: { 1: 9 },
        failStatus: true,
        expectRequests: flow([1], []),
        outcome: 'http-error',
      },
    ];

    it.each(cases)('$name', async (c) => {
      let result: unknown;
      let failure: unknown;
      api.smartComplete(7).subscribe({ next: (r) => (result = r), error: (e) => (failure = e) });
      const seen = serve(http, (req) => {
        const path = req.url;
        if (path === '/api/v1/sales/7') return { body: { data: c.document } };
        const item = /\/api\/v1\/products\/(\d+)$/.exec(path);
        if (item) {
          const id = Number(item[1]);
          return c.stock && id in c.stock
            ? { body: { data: { id, stock_quantity: c.stock[id] } } }
            : { status: 404 };
        }
        if (path.endsWith('/status')) {
          return c.failStatus
            ? { status: 500 }
            : { body: { data: { ...c.document, status: 'completed' } } };
        }
        const move = /products\/(\d+)\/stock-movements/.exec(path);
        if (move) {
          expect(req.body).toMatchObject({ movement_type: 'out', reason: 'Venda VEN-0007' });
          return Number(move[1]) === c.failMove ? { status: 422 } : { body: { data: {} } };
        }
        return { status: 404 };
      });
      expect(seen).toEqual(c.expectRequests);
      if (c.outcome === 'insufficient') {
        expect(isInsufficientStock(failure)).toBe(true);
        expect((failure as { validation: { ok: boolean }[] }).validation.some((v) => !v.ok)).toBe(
          true,
        );
      } else if (c.outcome === 'http-error') {
        expect(isInsufficientStock(failure)).toBe(false);
        expect((failure as { status: number }).status).toBe(500);
      } else {
        const done = result as {
          data: SaleDocument;
          stockMovements: { catalogItemId: number; error: boolean; movementId: number }[];
        };
        expect(done.data.status).toBe('completed');
        expect(
          done.stockMovements.map(({ catalogItemId, error }) => ({ catalogItemId, error })),
        ).toEqual(c.movements);
        expect(
          done.stockMovements.every((m) => (m.error ? m.movementId === 0 : m.movementId > 0)),
        ).toBe(true);
      }
    });

    it('writes the movement note and the warehouse when given', () => {
      api.createStockMovements(doc([line(1, 'product', 2, 'Pão')]), 3).subscribe();
      expect(http.expectOne('/api/v1/products/1/stock-movements').request.body).toEqual({
        movement_type: 'out',
        quantity: 2,
        reason: 'Venda VEN-0007',
        note: 'Item: Pão (Qtd: 2 un)',
        warehouse_id: 3,
      });
    });
  });
});
