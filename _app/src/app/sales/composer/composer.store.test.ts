import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { provideHttpClient } from '@angular/common/http';
import { provideHttpClientTesting } from '@angular/common/http/testing';
import { OfflineQueueItem, SalesDraft } from '../../core/offline/offline-models';
import { normalizeSalesDraft } from '../../core/offline/sales-draft';
import { AuthStore } from '../../core/session/auth-store';
import { signInForTest, testUser } from '../../core/session/session-testing';
import { ToastService } from '../../core/toast/toast.service';
import { ComposerEngine, SAVE_DELAY_MS, browserClock } from './composer-persistence';
import { COMPOSER_DEPS, ComposerStore } from './composer.store';

/** An in-memory offline engine: drafts and queued sales of one organization and owner. */
function memoryEngine() {
  const drafts = new Map<string, SalesDraft>();
  let queue: OfflineQueueItem[] = [];
  let nextId = 1;
  const engine: ComposerEngine = {
    isOfflineStoreAvailable: () => true,
    touchSession: async () => undefined,
    sessionValid: async () => true,
    normalizeSalesDraft,
    saveDraft: async (_org, op) =>
      void drafts.set((op as { id: string }).id, normalizeSalesDraft(op)),
    listDrafts: async () => [...drafts.values()].sort((a, b) => b.updatedAt - a.updatedAt),
    deleteDraft: async (_org, id) => void drafts.delete(id),
    queueDraft: async (org, draft, options = {}) => {
      const item: OfflineQueueItem = {
        id: nextId++,
        organizationId: org,
        ownerId: 'o',
        resource: 'sales',
        method: 'POST',
        url: '/api/v1/sales',
        body: options.body,
        localID: draft.id,
        label: '',
        idempotencyKey: options.idempotencyKey ?? `k${nextId}`,
        createdAt: 0,
        attempts: 0,
      };
      queue.push(item);
      return item;
    },
    listQueuedSales: async () => queue.map((i) => ({ ...i })),
    finishQueued: async (_org, item) => {
      queue = queue.filter((i) => i.id !== item.id);
      if (item.localID) drafts.delete(item.localID);
    },
    putQueueItem: async (item) =>
      void (queue = queue.map((i) => (i.id === item.id ? { ...item } : i))),
    deleteQueueItem: async (id) => void (queue = queue.filter((i) => i.id !== id)),
  };
  return {
    engine,
    drafts,
    queue: () => queue,
    setQueue: (items: OfflineQueueItem[]) => (queue = items),
  };
}

/** A sale queued on the device for organization 10, sent with the key `key-<id>`. */
const queued = (id: number, localID: string): OfflineQueueItem => ({
  id,
  organizationId: '10',
  ownerId: 'o',
  resource: 'sales',
  method: 'POST',
  url: '/api/v1/sales',
  body: { kind: 'sales', lines: [] },
  localID,
  label: '',
  idempotencyKey: `key-${id}`,
  createdAt: id,
  attempts: 0,
});

/**
 * Lets promise callbacks run until `check` passes. The fake timers leave microtasks alone, so the
 * clock stays where the test put it; the bound only turns a hang into a failure.
 */
async function until<T>(check: () => T): Promise<T> {
  for (let turn = 0; ; turn++) {
    try {
      return check();
    } catch (error) {
      if (turn >= 10_000) throw error;
    }
    await Promise.resolve();
  }
}

describe('ComposerStore', () => {
  let http: HttpTestingController;
  let mem: ReturnType<typeof memoryEngine>;
  let store: ComposerStore;
  let toasts: { tone: string; message: string }[];

  beforeEach(() => {
    vi.useFakeTimers();
    mem = memoryEngine();
    TestBed.configureTestingModule({
      providers: [
        provideHttpClient(),
        provideHttpClientTesting(),
        { provide: COMPOSER_DEPS, useValue: { engine: mem.engine, clock: browserClock } },
        ComposerStore,
      ],
    });
    http = TestBed.inject(HttpTestingController);
    signInForTest(TestBed.inject(AuthStore), [{ id: '10', name: 'Padaria', isOwner: true }], {
      user: testUser({ id: 5, email: 'ana@x' }),
    });
    toasts = [];
    const toast = TestBed.inject(ToastService);
    for (const tone of ['success', 'info', 'warning', 'error'] as const) {
      vi.spyOn(toast, tone).mockImplementation(
        (message: string) => (toasts.push({ tone, message }), ''),
      );
    }
    store = TestBed.inject(ComposerStore);
  });

  afterEach(() => vi.useRealTimers());

  const item = (id: number, name: string) => ({ id, name, sale_price: 10, stock_quantity: 5 });

  it('keeps one pending save per operation and writes them all when it goes away', async () => {
    const a = store.openOperation('sales');
    const b = store.openOperation('quotes');
    store.addCatalogItem(a.id, item(1, 'Pão'));
    store.addCatalogItem(b.id, item(2, 'Bolo'));
    vi.advanceTimersByTime(SAVE_DELAY_MS);
    await until(() => expect([...mem.drafts.keys()].sort()).toEqual([a.id, b.id].sort()));

    store.editLine(a.id, 0, (l) => ({ ...l, quantity: 4 }));
    expect(store.persistence.hasPending(a.id)).toBe(true);
    TestBed.resetTestingModule(); // the composer is destroyed before the timer fires
    await until(() => expect(mem.drafts.get(a.id)?.lines[0].quantity).toBe(4));
  });

  describe('the page going away stores the changes still waiting for their pause', () => {
    const hide = (visibility: string) => () => {
      vi.spyOn(document, 'visibilityState', 'get').mockReturnValue(visibility as never);
      document.dispatchEvent(new Event('visibilitychange'));
    };
    it.each([
      ['the page is hidden', () => window.dispatchEvent(new Event('pagehide'))],
      ['the tab goes to the background', hide('hidden')],
      ['the tab is about to unload', () => window.dispatchEvent(new Event('beforeunload'))],
    ])('%s', async (_case, leave) => {
      await store.start();
      const op = store.openOperation('sales');
      store.addCatalogItem(op.id, item(1, 'Pão'));
      // A burst of "+" clicks: each comes before the pause ends, so none is stored yet.
      for (let click = 0; click < 20; click++) {
        vi.advanceTimersByTime(100);
        store.editLine(op.id, 0, (l) => ({ ...l, quantity: l.quantity + 1 }));
      }
      await until(() => expect(mem.drafts.get(op.id)?.lines[0].quantity ?? 0).toBeLessThan(21));
      leave();
      await until(() => expect(mem.drafts.get(op.id)?.lines[0].quantity).toBe(21));
      expect(store.persistence.hasPending(op.id)).toBe(false);
    });

    it('a tab coming back into view stores nothing early', async () => {
      await store.start();
      const op = store.openOperation('sales');
      store.addCatalogItem(op.id, item(1, 'Pão'));
      hide('visible')();
      expect(store.persistence.hasPending(op.id)).toBe(true);
    });

    it('the desktop window waits for the drafts before it closes', async () => {
      let release!: () => void;
      const held = new Promise<void>((done) => (release = done));
      const save = mem.engine.saveDraft;
      mem.engine.saveDraft = async (org, op) => (await held, save(org, op));
      await store.start();
      const op = store.openOperation('sales');
      store.addCatalogItem(op.id, item(1, 'Pão'));
      const work: Promise<unknown>[] = [];
      window.dispatchEvent(
        new CustomEvent('quorvanta:closing', {
          detail: { waitUntil: (p: Promise<unknown>) => work.push(p) },
        }),
      );
      let closed = false;
      void Promise.all(work).then(() => (closed = true));
      await until(() => expect(mem.drafts.size).toBe(0));
      expect(closed).toBe(false);
      release();
      await until(() => expect(closed).toBe(true));
      expect(mem.drafts.get(op.id)?.lines[0].name).toBe('Pão');
    });
  });

  it('stores the idempotency key with the draft before the sale is sent', async () => {
    let release!: () => void;
    const held = new Promise<void>((done) => (release = done));
    const save = mem.engine.saveDraft;
    const op = store.openOperation('sales');
    store.addCatalogItem(op.id, item(1, 'Pão'));
    mem.engine.saveDraft = async (org, draft) => (await held, save(org, draft));
    const confirming = store.confirm();
    await until(() => expect(store.tab(op.id).busy).toBe(true));
    http.expectNone('/api/v1/sales');
    release();
    const create = await until(() => http.expectOne({ method: 'POST', url: '/api/v1/sales' }));
    const key = create.request.headers.get('Idempotency-Key');
    expect(key).toMatch(/^[0-9a-f-]{36}$/);
    expect(mem.drafts.get(op.id)?.idempotencyKey).toBe(key);
    create.flush({ data: { id: 41 } });
    (await until(() => http.expectOne('/api/v1/sales/41/complete'))).flush({});
    await confirming;
    expect(mem.drafts.has(op.id)).toBe(false);
  });

  it('replays the queue in order and stops at a refusal with its toast', async () => {
    mem.setQueue([queued(1, 'a'), queued(2, 'b'), queued(3, 'c')]);
    let saved = 0;
    store.onSaved = () => saved++;
    const replay = store.persistence.replay();
    const first = await until(() => http.expectOne('/api/v1/sales'));
    expect(first.request.headers.get('Idempotency-Key')).toBe('key-1');
    first.flush({ data: { id: 90 } });
    (await until(() => http.expectOne('/api/v1/sales'))).flush(
      { error: 'validation_error', message: 'Cliente inválido.' },
      { status: 400, statusText: 'Bad' },
    );
    await replay;
    http.expectNone('/api/v1/sales');
    expect(saved).toBe(1);
    expect(mem.queue().map((i) => [i.id, i.attempts, i.lastError])).toEqual([
      [2, 1, 'Cliente inválido.'],
      [3, 0, undefined],
    ]);
    expect(toasts).toContainEqual({ tone: 'error', message: 'Cliente inválido.' });
  });

  it.each([
    ['refused', 401, [1, 2]],
    ['made', 201, [2]],
  ])(
    'a queued sale %s after its user signed out leaves the rest of the queue to them',
    async (_, status, left) => {
      mem.setQueue([queued(1, 'l1'), queued(2, 'l2')]);
      let saved = 0;
      store.onSaved = () => saved++;
      const replay = store.persistence.replay();
      const first = await until(() => http.expectOne('/api/v1/sales'));
      TestBed.inject(AuthStore).setUnauthenticated();
      first.flush({ data: { id: 90 } }, { status, statusText: 'x' });
      await replay;
      http.expectNone('/api/v1/sales');
      // Nothing recorded against the items, and nothing shown to whoever is there now.
      expect(mem.queue().map((i) => [i.id, i.attempts, i.lastError])).toEqual(
        left.map((id) => [id, 0, undefined]),
      );
      expect(saved).toBe(0);
      expect(toasts).toEqual([]);
    },
  );

  it('shows only the newest customer answer', () => {
    const op = store.openOperation('sales');
    store.searchCustomers(op.id, 'an');
    const late = http.expectOne((r) => r.params.get('search') === 'an');
    store.searchCustomers(op.id, 'ana');
    http
      .expectOne((r) => r.params.get('search') === 'ana')
      .flush({ data: [{ id: 2, display_name: 'Ana' }] });
    expect(late.cancelled).toBe(true);
    expect(store.tab(op.id).customerSuggestions).toEqual([{ id: 2, name: 'Ana' }]);
  });

  it('Enter adds the first result for the text now in the box, once it arrives', async () => {
    const op = store.openOperation('sales');
    store.searchItems(op.id, 'pa');
    const old = http.expectOne((r) => r.params.get('search') === 'pa');
    store.searchItems(op.id, 'pão');
    const adding = store.addFirstResult(op.id);
    expect(old.cancelled).toBe(true);
    http
      .expectOne((r) => r.params.get('search') === 'pão')
      .flush({ data: [item(7, 'Pão francês'), item(8, 'Pão doce')] });
    await adding;
    expect(store.find(op.id)?.lines.map((l) => l.name)).toEqual(['Pão francês']);
    expect(store.tab(op.id).itemSearch).toBe('');
  });

  it('confirms a sale once: a failed completion keeps the document, the next confirm updates it', async () => {
    const op = store.openOperation('sales');
    store.addCatalogItem(op.id, item(1, 'Pão'));
    const first = store.confirm();
    const create = await until(() => http.expectOne({ method: 'POST', url: '/api/v1/sales' }));
    const key = create.request.headers.get('Idempotency-Key');
    expect(key).toMatch(/^[0-9a-f-]{36}$/);
    create.flush({ data: { id: 41 } });
    (await until(() => http.expectOne('/api/v1/sales/41/complete'))).flush(
      {},
      { status: 422, statusText: 'No' },
    );
    await first;
    expect(toasts.at(-1)?.message).toContain('Venda registrada como pendente');
    expect(store.find(op.id)).toMatchObject({ documentId: 41, idempotencyKey: key });
    expect(store.tab(op.id).busy).toBe(false);

    const again = store.confirm();
    (await until(() => http.expectOne({ method: 'PUT', url: '/api/v1/sales/41' }))).flush({
      data: { id: 41 },
    });
    (await until(() => http.expectOne('/api/v1/sales/41/complete'))).flush({});
    await again;
    await until(() => expect(store.find(op.id)).toBeUndefined());
    expect(toasts.at(-1)).toEqual({
      tone: 'success',
      message: 'Venda finalizada e estoque atualizado.',
    });
  });

  it('a transient failure queues the whole document with the same key; a counter sale too', async () => {
    const op = store.openOperation('sales');
    store.addCatalogItem(op.id, item(1, 'Pão'));
    store.patchOperation(op.id, { notes: 'Sem cebola' });
    const saving = store.saveDraft();
    const create = await until(() => http.expectOne('/api/v1/sales'));
    create.flush({}, { status: 503, statusText: 'Down' });
    await saving;
    const [queued] = await until(() => {
      expect(mem.queue()).toHaveLength(1);
      return mem.queue();
    });
    expect(queued.idempotencyKey).toBe(create.request.headers.get('Idempotency-Key'));
    expect(queued.body).toMatchObject({
      customerId: null,
      sellerId: 5,
      notes: 'Sem cebola\n[Pagamento: Forma: PIX]',
    });
    expect(toasts.at(-1)).toEqual({
      tone: 'success',
      message: 'Sem conexão estável. O rascunho foi protegido neste dispositivo.',
    });
    expect(store.find(op.id)).toBeUndefined();
  });
});
