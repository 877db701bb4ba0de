import { IDBDatabase, IDBFactory } from 'fake-indexeddb';
import { openOfflineDatabase, transact } from './offline-database';
import {
  addQueueItem,
  getCachedResponse,
  getOfflineOwner,
  listQueueItems,
  setOfflineUser,
  listRecords,
  putCachedResponse,
  putQueueItem,
  putRecord,
  runStoreRequest,
  seal,
  sessionValid,
  touchSession,
  unseal,
  wipeAll,
} from './offline-engine';
import {
  finishQueued,
  listDrafts,
  listQueuedSales,
  normalizeSalesDraft,
  queueDraft,
  saveDraft,
} from './sales-offline';
import { OfflineCacheEntry, OfflineStoreName, SalesDraft } from './offline-models';
import { ownerForUser } from './offline-owner';
import { AuthStore } from '../session/auth-store';
import { SessionUser } from '../session/session-models';

const HOUR = 3_600_000;

// Rows of every store as IndexedDB holds them, whatever their shape.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
async function raw<T = any>(store: OfflineStoreName): Promise<T[]> {
  const db = await openOfflineDatabase();
  try {
    return await transact(db, store, 'readonly', (tx) => {
      const r = tx.objectStore(store).getAll();
      return () => r.result as T[];
    });
  } finally {
    db.close();
  }
}

async function rawPut(store: OfflineStoreName, value: unknown): Promise<void> {
  await runStoreRequest(store, 'readwrite', (s) => s.put(value));
}

function setOwner(id: string | null): void {
  setOfflineUser(id);
}

/** A cached answer of organization 1, kept for `ownerId`. */
function cachedAnswer(key: string, ownerId: string): OfflineCacheEntry<number[]> {
  return { key, ownerId, organizationId: '1', data: [1], status: 200, updatedAt: 0 };
}

function draft(id: string, extra: Record<string, unknown> = {}): SalesDraft {
  return normalizeSalesDraft({
    id,
    kind: 'sales',
    customerId: 42,
    lines: [{ catalogItemId: 1, name: 'Café', quantity: 2, unitPrice: 10, totalPrice: 20 }],
    ...extra,
  });
}

beforeEach(() => {
  (globalThis as { indexedDB: IDBFactory }).indexedDB = new IDBFactory();
  setOwner('owner-a');
});

afterEach(() => {
  vi.restoreAllMocks();
  setOwner(null);
});

describe('seal and unseal', () => {
  it('round-trips a large non-ASCII value without leaking it in clear', async () => {
    const text = 'Ação çñü 🚀 '.repeat(6_000); // well over 32 KB of UTF-8
    const value = { text, list: [1, null, true, { nested: 'ô' }] };
    const sealed = (await seal(value)) as { __encrypted: string; iv: string };
    expect(atob(sealed.iv)).toHaveLength(12);
    expect(sealed.__encrypted).toMatch(/^[A-Za-z0-9+/]+={0,2}$/);
    expect(JSON.stringify(sealed)).not.toContain('Ação');
    expect(await unseal(sealed)).toEqual(value);
  });

  it('stores exactly one key when many first uses race', async () => {
    const sealed = await Promise.all(Array.from({ length: 8 }, (_, i) => seal({ i })));
    expect(await raw('crypto')).toHaveLength(1);
    expect(await Promise.all(sealed.map(unseal))).toEqual(
      Array.from({ length: 8 }, (_, i) => ({ i })),
    );
  });

  it('two tabs making the first key at once end up with the one stored key', async () => {
    vi.resetModules();
    const tabA = await import('./offline-crypto');
    vi.resetModules();
    const tabB = await import('./offline-crypto');
    const [dbA, dbB] = await Promise.all([openOfflineDatabase(), openOfflineDatabase()]);
    try {
      const [keyA, keyB] = await Promise.all([
        tabA.getOrCreateOfflineKey(dbA),
        tabB.getOrCreateOfflineKey(dbB),
      ]);
      expect(await raw('crypto')).toHaveLength(1);
      const iv = new Uint8Array(12);
      const sealed = await crypto.subtle.encrypt(
        { name: 'AES-GCM', iv },
        keyA,
        new Uint8Array([7]),
      );
      expect(
        new Uint8Array(await crypto.subtle.decrypt({ name: 'AES-GCM', iv }, keyB, sealed)),
      ).toEqual(new Uint8Array([7]));
    } finally {
      dbA.close();
      dbB.close();
    }
  });

  it('lets the database be deleted or upgraded elsewhere, then opens it again', async () => {
    await seal('before');
    await new Promise((done, fail) => {
      const request = indexedDB.deleteDatabase('customer-engine-offline');
      request.onsuccess = done;
      request.onerror = () => fail(request.error);
    });
    expect(await unseal(await seal('after'))).toBe('after');
  });

  it('passes values that are not sealed through unchanged', async () => {
    for (const value of [null, 3, 'x', { iv: 'a' }, { __encrypted: 5 }])
      expect(await unseal(value)).toEqual(value);
  });

  it('without WebCrypto stores in clear after one warning per page load', async () => {
    vi.resetModules();
    vi.stubGlobal('crypto', { getRandomValues: (a: Uint8Array) => a });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    try {
      const engine = await import('./offline-engine');
      await engine.putCachedResponse({
        key: 'k',
        ownerId: 'o',
        organizationId: '1',
        data: { a: 1 },
        status: 200,
        updatedAt: 1,
      });
      expect((await raw('http-cache'))[0].data).toEqual({ a: 1 });
      expect(await engine.unseal({ a: 1 })).toEqual({ a: 1 });
      expect((await engine.getCachedResponse('k'))?.data).toEqual({ a: 1 });
      expect(warn).toHaveBeenCalledTimes(1);
      expect(warn).toHaveBeenCalledWith(
        '[offline] WebCrypto indisponível: os dados locais ficarão sem cifragem.',
      );
    } finally {
      vi.unstubAllGlobals();
    }
  });
});

describe('records', () => {
  it.each([
    ['restricted', HOUR],
    ['sensitive', 8 * HOUR],
    ['personal', 24 * HOUR],
    [undefined, 24 * HOUR],
    ['top-secret', 24 * HOUR],
    ['internal', 168 * HOUR],
    ['public', 720 * HOUR],
  ])('a record classified %s lives %d ms', async (classification, lifetime) => {
    vi.spyOn(Date, 'now').mockReturnValue(1_000_000);
    await putRecord({
      key: 'r',
      organizationId: 1,
      ownerId: 'o',
      resource: 'x',
      id: 1,
      updatedAt: 0,
      data: { data_classification: classification },
    });
    expect((await raw('records'))[0].expiresAt).toBe(1_000_000 + lifetime);

    const now = vi.spyOn(Date, 'now').mockReturnValue(1_000_000 + lifetime - 1);
    expect(await listRecords(1, 'o', 'x')).toHaveLength(1);
    now.mockReturnValue(1_000_000 + lifetime);
    expect(await listRecords(1, 'o', 'x')).toHaveLength(0);
    expect(await raw('records')).toHaveLength(0);
  });

  it('skips and deletes a record that cannot be unsealed, keeping the others', async () => {
    await putRecord({
      key: 'a',
      organizationId: 1,
      ownerId: 'o',
      resource: 'x',
      id: 1,
      updatedAt: 0,
      data: { n: 1 },
    });
    const [good] = await raw('records');
    await rawPut('records', { ...good, key: 'b', data: { __encrypted: 'AAAA', iv: good.data.iv } });
    await rawPut('records', { ...good, key: 'c', data: { plain: true } }); // stored in clear
    const list = await listRecords(1, 'o', 'x');
    expect(list.map((r) => [r.key, r.data])).toEqual([
      ['a', { n: 1 }],
      ['c', { plain: true }],
    ]);
    expect((await raw('records')).map((r) => r.key)).toEqual(['a', 'c']);
  });

  it('skips a value sealed under a key that was wiped', async () => {
    const oldSeal = await seal({ old: true });
    await wipeAll();
    await putRecord({
      key: 'new',
      organizationId: 1,
      ownerId: 'o',
      resource: 'x',
      id: 2,
      updatedAt: 0,
      data: { fresh: true },
    });
    await rawPut('records', {
      key: 'old',
      organizationId: 1,
      ownerId: 'o',
      resource: 'x',
      id: 1,
      updatedAt: 0,
      data: oldSeal,
    });
    expect((await listRecords(1, 'o', 'x')).map((r) => r.data)).toEqual([{ fresh: true }]);
  });
});

describe('drafts and queued sales', () => {
  it('lists the owner’s drafts of the organization, newest first', async () => {
    const now = vi.spyOn(Date, 'now').mockReturnValue(10_000_000);
    await saveDraft(7, { id: 'older' });
    now.mockReturnValue(10_060_000);
    await saveDraft('7', { id: 'newer' });
    await saveDraft(8, { id: 'other-org' });
    setOwner('owner-b');
    await saveDraft(7, { id: 'other-owner' });
    setOwner('owner-a');

    expect((await listDrafts('7')).map((d) => d.id)).toEqual(['newer', 'older']);
    expect((await raw('records'))[0].expiresAt - (await raw('records'))[0].updatedAt).toBe(
      168 * HOUR,
    );
  });

  it('queueing a draft again keeps one item, resets it and keeps its first key', async () => {
    const first = await queueDraft(1, draft('d1'));
    await putQueueItem({ ...first!, attempts: 3, lastError: 'boom', blocked: true });
    const again = await queueDraft(1, draft('d1', { customerId: 99 }));

    const items = await listQueuedSales(1);
    expect(items).toHaveLength(1);
    expect(items[0]).toEqual(again);
    expect(items[0]).toMatchObject({
      id: first!.id,
      idempotencyKey: first!.idempotencyKey,
      attempts: 0,
      blocked: false,
    });
    expect(items[0]).not.toHaveProperty('lastError');
    expect((items[0].body as { customerId: number }).customerId).toBe(99);
    expect(first!.idempotencyKey).toMatch(
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
  });

  it('two concurrent queueings of one draft make one item', async () => {
    await Promise.all([queueDraft(1, draft('d1')), queueDraft(1, draft('d1'))]);
    expect(await raw('queue')).toHaveLength(1);
  });

  it('a draft without lines is not queued; a counter sale (no customer) is', async () => {
    expect(await queueDraft(1, draft('d1', { lines: [] }))).toBeUndefined();
    expect(await raw('queue')).toHaveLength(0);
    const counter = await queueDraft(1, draft('d2', { customerId: null }));
    expect((counter!.body as { customerId: unknown }).customerId).toBeNull();
  });

  it("queues the caller's body and key, and keeps notes, seller, key and document id", async () => {
    const d = draft('d1', {
      notes: 'Entregar cedo',
      seller: { id: 3, name: 'Ana' },
      idempotencyKey: 'key-1',
      documentId: 77,
      customerName: 'dropped',
    });
    expect(d).toMatchObject({
      notes: 'Entregar cedo',
      seller: { id: 3 },
      idempotencyKey: 'key-1',
      documentId: 77,
    });
    expect(d).not.toHaveProperty('customerName');
    const body = {
      kind: 'sales',
      customerId: 42,
      sellerId: 3,
      lines: [],
      notes: '[Pagamento: Forma: PIX]',
    };
    const item = await queueDraft(1, d, { body, idempotencyKey: 'key-1' });
    expect(item).toMatchObject({ body, idempotencyKey: 'key-1' });
    await queueDraft(1, d, { body: { ...body, notes: 'again' }, idempotencyKey: 'key-1' });
    const items = await listQueuedSales(1);
    expect(items).toHaveLength(1);
    expect(items[0]).toMatchObject({ idempotencyKey: 'key-1', body: { notes: 'again' } });
    expect(normalizeSalesDraft({ id: 'old', lines: [] })).not.toHaveProperty('notes');
  });

  it('finishing a queued sale removes it and its draft only', async () => {
    await saveDraft(1, draft('d1'));
    await saveDraft(1, draft('d2'));
    const item = await queueDraft(1, draft('d1'));
    await queueDraft(1, draft('d2'));
    await finishQueued(1, item!);
    expect((await listQueuedSales(1)).map((i) => i.localID)).toEqual(['d2']);
    expect((await listDrafts(1)).map((d) => d.id)).toEqual(['d2']);
  });

  it('a queued sale answered after its user signed out removes that user’s draft, not the next one’s', async () => {
    setOwner('ana');
    await saveDraft(1, draft('d1'));
    const item = await queueDraft(1, draft('d1'));
    setOwner('bruno');
    await saveDraft(1, draft('d1'));
    await finishQueued(1, item!);
    expect((await listDrafts(1)).map((d) => d.id)).toEqual(['d1']);
    setOwner('ana');
    expect(await listDrafts(1)).toEqual([]);
    expect(await listQueuedSales(1)).toEqual([]);
  });

  it('lists queue items of the organization and owner in id order, skipping unreadable ones', async () => {
    const base = {
      ownerId: 'o',
      resource: 'sales',
      method: 'POST',
      url: '/api/v1/sales',
      label: 'l',
      idempotencyKey: 'k',
      createdAt: 0,
      attempts: 0,
    };
    await addQueueItem({ ...base, organizationId: 1, body: { n: 1 } });
    const bad = await addQueueItem({ ...base, organizationId: 1, body: { n: 2 } });
    await addQueueItem({ ...base, organizationId: '1', body: { n: 3 } });
    await addQueueItem({ ...base, organizationId: 2, body: { n: 4 } });
    const [stored] = (await raw('queue')).filter((i) => i.id === bad);
    await rawPut('queue', { ...stored, body: { __encrypted: 'Zm9v', iv: stored.body.iv } });

    expect((await listQueueItems('1', 'o')).map((i) => i.body)).toEqual([{ n: 1 }, { n: 3 }]);
    expect((await raw('queue')).map((i) => i.body.n ?? 'sealed')).toHaveLength(3);
  });
});

describe('normalizeSalesDraft', () => {
  it.each([
    [0, 1],
    ['abc', 1],
    [0.5, 1],
    [3, 3],
    [undefined, 1],
  ])('quantity %s is stored as %d', (quantity, expected) => {
    expect(normalizeSalesDraft({ id: 'x', lines: [{ quantity }] }).lines[0].quantity).toBe(
      expected,
    );
  });

  it('clamps money and percentages and shapes sellers and payments', () => {
    const d = normalizeSalesDraft({
      id: 'x',
      globalDiscount: 150,
      shipping: -3,
      splitPayment: 1,
      lines: [{ discountPercent: 150, unitPrice: -2, discountAmount: 'x', totalPrice: '12.5' }],
      additionalSeller: { id: '9', name: 5, email: 'a@b', commissionPercent: 0 },
      payments: [
        { id: 3, method: 'pix', amount: -1, cashReceived: 0 },
        { id: 'p', amount: 5, cashReceived: 20 },
      ],
    });
    expect(d.globalDiscount).toBe(100);
    expect(d.shipping).toBe(0);
    expect(d.splitPayment).toBe(true);
    expect(d.lines[0]).toMatchObject({
      discountPercent: 100,
      unitPrice: 0,
      discountAmount: 0,
      totalPrice: 12.5,
    });
    expect(d.additionalSeller).toEqual({ id: 9, name: '5', email: 'a@b' });
    expect(d.payments).toEqual([
      { id: '3', method: 'pix', amount: 0 },
      { id: 'p', method: undefined, amount: 5, cashReceived: 20 },
    ]);
    expect(d.data_classification).toBe('internal');
    expect(normalizeSalesDraft({ id: 'y' })).toMatchObject({
      additionalSeller: null,
      payments: [],
      lines: [],
    });
  });
});

describe('owner and offline session', () => {
  it.each([
    [7, 'user:7'],
    ['7', 'user:7'],
    ['ana@x', 'user:ana@x'],
    ['', 'anonymous'],
    ['  ', 'anonymous'],
    [Number.NaN, 'anonymous'],
    [null, 'anonymous'],
    [undefined, 'anonymous'],
    [{ id: 7 }, 'anonymous'],
  ])('user id %j files rows under %j', (id, owner) => {
    expect(ownerForUser(id)).toBe(owner);
  });

  it('the session follows who is signed in; signed out there is no offline session', async () => {
    const store = new AuthStore();
    const user = (id: number) => ({ id, name: `u${id}` }) as SessionUser;
    store.setUnauthenticated();
    expect(getOfflineOwner()).toBe('anonymous');
    await touchSession();
    expect(await raw('session')).toEqual([]);

    store.setAuthenticated(user(7), []);
    expect(getOfflineOwner()).toBe('user:7');
    vi.spyOn(Date, 'now').mockReturnValue(5_000);
    await touchSession();
    expect(await raw('session')).toEqual([
      {
        key: 'current',
        ownerId: 'user:7',
        createdAt: 5_000,
        updatedAt: 5_000,
        expiresAt: 5_000 + 24 * HOUR,
      },
    ]);
    expect(await sessionValid()).toBe(true);
  });

  it('another user on the device sees none of the first one’s rows; they are kept for them', async () => {
    const store = new AuthStore();
    const user = (id: number) => ({ id, name: `u${id}` }) as SessionUser;
    store.setAuthenticated(user(1), []);
    await touchSession();
    await saveDraft(1, draft('ana-draft'));
    await queueDraft(1, draft('ana-draft'));
    await putCachedResponse(cachedAnswer('user:1:1:/api/v1/customers:""', 'user:1'));

    store.setUnauthenticated();
    store.setAuthenticated(user(2), []);
    expect(await sessionValid()).toBe(false);
    expect(await raw('http-cache')).toEqual([]);
    expect(await listDrafts(1)).toEqual([]);
    expect(await listQueuedSales(1)).toEqual([]);

    store.setUnauthenticated();
    store.setAuthenticated(user(1), []);
    expect((await listDrafts(1)).map((d) => d.id)).toEqual(['ana-draft']);
    expect((await listQueuedSales(1)).map((i) => [i.localID, i.ownerId])).toEqual([
      ['ana-draft', 'user:1'],
    ]);
  });

  it.each([
    ['expired', () => vi.spyOn(Date, 'now').mockReturnValue(Date.now() + 24 * HOUR + 1)],
    ['of another owner', () => setOwner('owner-b')],
    ['missing', async () => void (await runStoreRequest('session', 'readwrite', (s) => s.clear()))],
  ])(
    'a session %s drops cached answers but keeps drafts, queued sales and the key',
    async (_, spoil) => {
      await touchSession();
      await saveDraft(1, draft('d1'));
      await queueDraft(1, draft('d1'));
      await putCachedResponse(cachedAnswer('c', 'owner-a'));
      const sealedBefore = await seal('still readable');
      await spoil();

      expect(await sessionValid()).toBe(false);
      expect(await raw('http-cache')).toHaveLength(0);
      expect(await raw('session')).toHaveLength(0);
      expect(await unseal(sealedBefore)).toBe('still readable');
      setOwner('owner-a');
      vi.restoreAllMocks();
      expect((await listDrafts(1)).map((d) => d.id)).toEqual(['d1']);
      expect(await listQueuedSales(1)).toHaveLength(1);
    },
  );

  it('wipeAll empties every store, the key included', async () => {
    await touchSession();
    await queueDraft(1, draft('d1'));
    const before = await seal('old');
    await wipeAll();
    for (const store of ['records', 'queue', 'http-cache', 'session', 'crypto'] as const)
      expect(await raw(store)).toEqual([]);
    expect(await unseal(await seal('new'))).toBe('new');
    await expect(unseal(before)).rejects.toThrow();
  });
});

describe('cached answers', () => {
  it('serves a stored answer and drops one that cannot be opened', async () => {
    const answer = {
      key: 'k1',
      ownerId: 'o',
      organizationId: '1',
      data: { rows: ['é'] },
      status: 203,
      updatedAt: 9,
    };
    await putCachedResponse(structuredClone(answer));
    expect(await getCachedResponse('k1')).toEqual(answer);
    const [stored] = await raw('http-cache');
    await rawPut('http-cache', { ...stored, key: 'k2', data: { __encrypted: '!!', iv: '' } });
    expect(await getCachedResponse('k2')).toBeUndefined();
    expect(await getCachedResponse('missing')).toBeUndefined();
    expect((await raw('http-cache')).map((e) => e.key)).toEqual(['k1']);
  });
});

describe('a burst of cached answers', () => {
  const entry = (key: string, data: unknown) => ({
    key,
    ownerId: 'o',
    organizationId: '1',
    data,
    status: 200,
    updatedAt: 1,
  });

  it('shares one write and one read transaction, and each caller gets its own answer', async () => {
    await seal('warm'); // the key exists, so only the burst's own transactions are counted
    const opened = vi.spyOn(IDBDatabase.prototype, 'transaction');
    await Promise.all(
      Array.from({ length: 50 }, (_, i) => putCachedResponse(entry(`k${i}`, { i }))),
    );
    expect(opened).toHaveBeenCalledTimes(2); // the key look-up, then every row
    opened.mockClear();
    const read = await Promise.all(
      ['k3', 'missing', 'k49'].map((key) => getCachedResponse<{ i: number }>(key)),
    );
    expect(opened).toHaveBeenCalledTimes(1);
    expect(read.map((e) => e?.data.i)).toEqual([3, undefined, 49]);
  });

  it('fails only the entry that cannot be sealed; the others are kept', async () => {
    const cyclic: Record<string, unknown> = {};
    cyclic['self'] = cyclic;
    const results = await Promise.allSettled([
      putCachedResponse(entry('a', 1)),
      putCachedResponse(entry('bad', cyclic)),
      putCachedResponse(entry('b', 2)),
    ]);
    expect(results.map((r) => r.status)).toEqual(['fulfilled', 'rejected', 'fulfilled']);
    expect((await raw('http-cache')).map((e) => e.key).sort()).toEqual(['a', 'b']);
  });
});

describe('without IndexedDB', () => {
  it('store operations fail with the defined message; wipes and session checks do not throw', async () => {
    const saved = globalThis.indexedDB;
    delete (globalThis as { indexedDB?: IDBFactory }).indexedDB;
    try {
      await expect(listRecords(1, 'o', 'x')).rejects.toThrow('IndexedDB indisponível');
      await expect(saveDraft(1, { id: 'x' })).rejects.toThrow('IndexedDB indisponível');
      await expect(wipeAll()).resolves.toBeUndefined();
      await expect(sessionValid()).resolves.toBe(false);
    } finally {
      (globalThis as { indexedDB: IDBFactory }).indexedDB = saved;
    }
  });
});
