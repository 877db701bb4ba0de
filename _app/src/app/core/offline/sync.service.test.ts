import { HttpTestingController, TestRequest } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { IDBFactory } from 'fake-indexeddb';

import { setupHttp } from '../api/api-testing';
import { setOfflineUser } from './offline-owner';
import { OnlineStatus } from './online-status';
import { SyncService } from './sync.service';
import {
  NewSyncQueueItem,
  SYNC_QUEUE_STORAGE_KEY,
  SyncQueueItem,
  translateSyncError,
} from './sync-queue-item';

// Node's, which the fake timers leave alone.
declare function setImmediate(callback: () => void): unknown;

const KEY = SYNC_QUEUE_STORAGE_KEY;
let http: HttpTestingController;

function setOnline(online: boolean): void {
  vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
}

function make(): SyncService {
  return TestBed.inject(SyncService);
}

/** A second tab: its own service over the same local storage. */
function otherTab(): SyncService {
  return TestBed.runInInjectionContext(() => new SyncService());
}

function change(n: number, extra: Partial<NewSyncQueueItem> = {}): NewSyncQueueItem {
  return {
    resource: 'customers',
    method: 'PATCH',
    url: `/api/v1/customers/${n}`,
    label: `c${n}`,
    body: { n },
    ...extra,
  };
}

/** An unsent item as another tab stored it. */
function storedItem(id: string): SyncQueueItem {
  return {
    id,
    resource: 'tags',
    method: 'POST',
    ownerId: 'anonymous',
    url: '/api/v1/tags',
    label: 'T',
    createdAt: 1,
    attempts: 0,
  };
}

/** Web locks that grant every request at once, as in a tab alone. */
function lockAtOnce(): void {
  Object.defineProperty(navigator, 'locks', {
    configurable: true,
    value: { request: (_: string, cb: () => unknown) => cb() },
  });
}

function stored(): SyncQueueItem[] {
  return JSON.parse(localStorage.getItem(KEY) ?? '[]');
}

/** How many requests wait for an answer, leaving them pending. */
function pendingRequests(): number {
  let count = 0;
  http.match(() => {
    count++;
    return false;
  });
  return count;
}

/**
 * Waits until the condition holds, a turn of the event loop at a time: the pass waits on
 * IndexedDB, which answers on later turns (the deadline only turns a hang into a failure).
 */
async function until(condition: () => boolean, what: string): Promise<void> {
  for (const deadline = Date.now() + 4000; !condition();) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise<void>((resolve) => setImmediate(resolve));
  }
}

/** The one request the pass is waiting on. */
async function nextRequest(): Promise<TestRequest> {
  await until(() => pendingRequests() > 0, 'a request of the pass');
  const found = http.match(() => true);
  expect(found).toHaveLength(1);
  return found[0];
}

const fail404 = (r: TestRequest) =>
  r.flush({ message: 'Customer not found' }, { status: 404, statusText: 'Not Found' });
const ok = (r: TestRequest) => r.flush('');

beforeEach(() => {
  localStorage.clear();
  setOnline(true);
  // Delayed sends fire only when a test moves the clock.
  vi.useFakeTimers({ toFake: ['setTimeout'] });
  http = setupHttp();
});

afterEach(() => {
  setOfflineUser(null);
  http.verify();
  vi.useRealTimers();
  vi.restoreAllMocks();
  delete (navigator as { locks?: unknown }).locks;
});

describe('SyncService send pass', () => {
  it('sends items in order with their organization; a failure is kept and does not stop the pass', async () => {
    const sync = make();
    const first = sync.enqueue(change(1, { organizationId: '7' }));
    const second = sync.enqueue(change(2));
    sync.enqueue(
      change(3, { method: 'DELETE', url: undefined, resource: 'storage', recordId: 'f/9' }),
    );

    const pass = sync.retry();
    const r1 = await nextRequest();
    expect([r1.request.method, r1.request.url, r1.request.body]).toEqual([
      'PATCH',
      '/api/v1/customers/1',
      { n: 1 },
    ]);
    expect(r1.request.headers.get('X-Organization-ID')).toBe('7');
    ok(r1);
    const r2 = await nextRequest();
    expect(r2.request.headers.has('X-Organization-ID')).toBe(false);
    fail404(r2);
    const r3 = await nextRequest();
    expect(r3.request.url).toBe('/api/v1/storage/files/f%2F9');
    r3.flush(null, { status: 204, statusText: 'No Content' });

    expect(await pass).toEqual({ sent: 2, failed: 1 });
    expect(sync.queue()).toEqual([{ ...second, attempts: 1, lastError: 'Customer not found' }]);
    expect(stored()).toEqual(sync.queue());
    expect(translateSyncError(sync.queue()[0].lastError)).toBe(
      'Registro não encontrado no servidor',
    );
    expect(sync.syncState()).toBe('failed');
    expect(sync.getModuleStatus('customers').errors).toEqual([
      'Registro não encontrado no servidor',
    ]);
    expect(first.id).toMatch(/^queue_\d+_[0-9a-z]{1,5}$/);
  });

  it('a change goes only while its own user is signed in, and then once', async () => {
    setOfflineUser(1);
    const sync = make();
    const ana = sync.enqueue(change(1));
    expect(ana.ownerId).toBe('user:1');

    setOfflineUser(null);
    setOfflineUser(2);
    expect(sync.queue()).toEqual([]);
    expect(await sync.retry()).toEqual({ sent: 0, failed: 0 });
    sync.clearQueue();
    sync.discard(ana.id);
    http.expectNone(() => true);
    expect(stored().map((i) => i.id)).toEqual([ana.id]);

    setOfflineUser(1);
    expect(sync.queue().map((i) => i.id)).toEqual([ana.id]);
    const pass = sync.retry();
    ok(await nextRequest());
    expect(await pass).toEqual({ sent: 1, failed: 0 });
    expect(await sync.retry()).toEqual({ sent: 0, failed: 0 });
    expect(stored()).toEqual([]);
  });

  it('a pass stops sending when its user signs out', async () => {
    setOfflineUser(1);
    const sync = make();
    sync.enqueue(change(1));
    sync.enqueue(change(2));
    const pass = sync.retry();
    const first = await nextRequest();
    setOfflineUser(2);
    ok(first);
    expect(await pass).toEqual({ sent: 1, failed: 0 });
    setOfflineUser(1);
    expect(sync.queue().map((i) => i.url)).toEqual(['/api/v1/customers/2']);
  });

  it('a change answered 401 after its user signed out waits for them unchanged', async () => {
    setOfflineUser(1);
    const sync = make();
    const item = sync.enqueue(change(1));
    const pass = sync.retry();
    const first = await nextRequest();
    setOfflineUser(null);
    first.flush({ error: 'unauthorized' }, { status: 401, statusText: 'Unauthorized' });
    expect(await pass).toEqual({ sent: 0, failed: 0 });
    expect(stored()).toEqual([item]);
  });

  it('an item added during a pass waits for the next pass', async () => {
    const sync = make();
    sync.enqueue(change(1));
    const pass = sync.retry();
    const r1 = await nextRequest();
    const late = sync.enqueue(change(2));
    ok(r1);
    expect(await pass).toEqual({ sent: 1, failed: 0 });
    expect(sync.queue().map((i) => i.id)).toEqual([late.id]);

    await until(() => !sync.syncBusy(), 'the pass to end');
    http.expectNone(() => true);
    const next = sync.retry();
    ok(await nextRequest());
    expect(await next).toEqual({ sent: 1, failed: 0 });
    expect(sync.queue()).toEqual([]);
  });

  it('an item discarded while it is sent does not come back, and a discarded later item is not sent', async () => {
    const sync = make();
    const a = sync.enqueue(change(1));
    const b = sync.enqueue(change(2));
    const pass = sync.retry();
    const r1 = await nextRequest();
    sync.discard(a.id);
    sync.discard(b.id);
    fail404(r1);
    expect(await pass).toEqual({ sent: 0, failed: 1 });
    expect(sync.queue()).toEqual([]);
    expect(stored()).toEqual([]);
  });

  it('offline, retry changes nothing and counts every item as failed', async () => {
    setOnline(false);
    const sync = make();
    sync.enqueue(change(1));
    sync.enqueue(change(2));
    expect(await sync.retry()).toEqual({ sent: 0, failed: 2 });
    expect(sync.queue().every((i) => i.attempts === 0)).toBe(true);
    expect(sync.statusLabel()).toBe('Modo Offline');
    expect(sync.statusDescription()).toBe('2 alteração(ões) aguardando conexão.');
  });

  it('the online event sends the queue', async () => {
    setOnline(false);
    const sync = make();
    sync.enqueue(change(1));
    window.dispatchEvent(new Event('online'));
    expect(TestBed.inject(OnlineStatus).online()).toBe(true);
    ok(await nextRequest());
    await until(() => sync.queue().length === 0, 'the sent item to leave the queue');
    window.dispatchEvent(new Event('offline'));
    expect(sync.syncState()).toBe('offline');
  });

  it('a new item is sent 500 ms after it is queued while online', async () => {
    const sync = make();
    sync.enqueue(change(1));
    vi.advanceTimersByTime(499);
    http.expectNone(() => true);
    vi.advanceTimersByTime(1);
    ok(await nextRequest());
    await until(() => !sync.syncBusy(), 'the pass to end');
    expect(sync.queue()).toEqual([]);
  });

  it.each([
    [
      'an item without a route',
      change(1, { url: undefined, resource: 'tags' }),
      'Não existe rota de sincronização para Tags & Etiquetas',
    ],
    [
      'a storage delete without a record',
      change(1, { url: undefined, resource: 'storage', method: 'DELETE' }),
      'Não existe rota de sincronização para Armazenamento & Arquivos',
    ],
  ])('%s fails every pass with the route message', async (_, item, message) => {
    const sync = make();
    sync.enqueue(item);
    await sync.retry();
    expect(await sync.retry()).toEqual({ sent: 0, failed: 1 });
    expect(sync.queue()[0]).toMatchObject({ attempts: 2, lastError: message });
  });

  it('sends a settings save to the organization profile', async () => {
    const sync = make();
    sync.enqueue({ resource: 'settings', method: 'PUT', label: 'Perfil', body: { name: 'X' } });
    const pass = sync.retry();
    const r = await nextRequest();
    expect([r.request.method, r.request.url]).toEqual([
      'PUT',
      '/api/v1/settings/organization/profile',
    ]);
    ok(r);
    expect(await pass).toEqual({ sent: 1, failed: 0 });
  });
});

describe('SyncService sends without waiting for an event', () => {
  const ownItem = (id: string, user: number): SyncQueueItem => ({
    ...storedItem(id),
    ownerId: `user:${user}`,
    url: `/api/v1/tags/${user}`,
  });

  it.each([
    ['goes at start, with its user signed in', { online: true, atStart: 1, later: null }, true],
    ['goes when its user signs in', { online: true, atStart: null, later: 1 }, true],
    ['stays when another user signs in', { online: true, atStart: null, later: 2 }, false],
    ['stays at start while offline', { online: false, atStart: 1, later: null }, false],
  ])('a queued change %s', async (_, { online, atStart, later }, sends) => {
    localStorage.setItem(KEY, JSON.stringify([ownItem('queue_1_a', 1)]));
    setOnline(online);
    if (atStart !== null) setOfflineUser(atStart);
    const sync = make();
    if (later !== null) setOfflineUser(later);
    vi.advanceTimersByTime(499);
    expect(sync.syncBusy()).toBe(false);
    vi.advanceTimersByTime(1);
    // A pass marks itself syncing the moment it starts.
    expect(sync.syncBusy()).toBe(sends);
    if (sends) {
      const r = await nextRequest();
      expect([r.request.method, r.request.url]).toEqual(['POST', '/api/v1/tags/1']);
      ok(r);
      await until(() => !sync.syncBusy(), 'the pass to end');
    }
    http.expectNone(() => true);
    expect(stored().map((i) => i.id)).toEqual(sends ? [] : ['queue_1_a']);
  });

  it('a user who signs in while the previous user’s pass still runs gets a pass after it', async () => {
    localStorage.setItem(KEY, JSON.stringify([ownItem('queue_1_a', 1), ownItem('queue_2_b', 2)]));
    setOfflineUser(2);
    const sync = make();
    vi.advanceTimersByTime(500);
    const previous = await nextRequest();
    expect(previous.request.url).toBe('/api/v1/tags/2');

    setOfflineUser(null);
    setOfflineUser(1);
    vi.advanceTimersByTime(500);
    // One pass at a time: nothing more leaves until the previous user's request is answered.
    http.expectNone(() => true);
    ok(previous);
    const own = await nextRequest();
    expect(own.request.url).toBe('/api/v1/tags/1');
    ok(own);
    await until(() => !sync.syncBusy() && stored().length === 0, 'both items to be sent');
  });
});

describe('SyncService storage', () => {
  it.each([
    ['missing', null, []],
    ['not JSON', '{oops', []],
    ['an object', '{"id":"x"}', []],
    [
      'wrong-shaped entries',
      '[1,null,{"id":2},{"id":"a","resource":"tags","method":"POST","label":"L","createdAt":5,"attempts":"x","ownerId":"anonymous"}]',
      ['a'],
    ],
  ])('a stored queue that is %s reads as its valid items only', (_, text, ids) => {
    if (text !== null) localStorage.setItem(KEY, text);
    const sync = make();
    expect(sync.queue().map((i) => i.id)).toEqual(ids);
    expect(sync.queue().every((i) => i.attempts === 0)).toBe(true);
  });

  it('another tab’s change reloads the queue without sending', async () => {
    const sync = make();
    const item = storedItem('queue_1_abc');
    localStorage.setItem(KEY, JSON.stringify([item]));
    window.dispatchEvent(new StorageEvent('storage', { key: 'other' }));
    expect(sync.queue()).toEqual([]);
    window.dispatchEvent(new StorageEvent('storage', { key: KEY }));
    expect(sync.queue()).toEqual([item]);
    vi.advanceTimersByTime(5_000);
    http.expectNone(() => true);
  });

  it('a queue that cannot be written stays in memory after a warning', async () => {
    const sync = make();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    const item = sync.enqueue(change(1));
    expect(sync.queue()).toEqual([item]);
    expect(warn).toHaveBeenCalledWith(
      'Erro ao persistir fila offline no localStorage:',
      expect.any(DOMException),
    );
    // The pass keeps the unsaved queue rather than reading the stale stored one.
    lockAtOnce();
    const pass = sync.retry();
    ok(await nextRequest());
    expect(await pass).toEqual({ sent: 1, failed: 0 });
  });

  it('discard and clearQueue persist', () => {
    const sync = make();
    const a = sync.enqueue(change(1));
    sync.enqueue(change(2));
    sync.discard(a.id);
    expect(stored().map((i) => i.label)).toEqual(['c2']);
    sync.clearQueue();
    expect(stored()).toEqual([]);
  });
});

describe('SyncService across tabs', () => {
  it('a tab that waited for the lock does not send what the other tab sent', async () => {
    let chain = Promise.resolve<unknown>(undefined);
    const locks = {
      request: (_name: string, cb: () => Promise<unknown>) => {
        const run = chain.then(cb);
        chain = run.catch(() => undefined);
        return run;
      },
    };
    Object.defineProperty(navigator, 'locks', { configurable: true, value: locks });

    const tabA = make();
    tabA.enqueue(change(1));
    const tabB = otherTab(); // loads the same stored queue
    expect(tabB.queue()).toHaveLength(1);

    const passA = tabA.retry();
    const passB = tabB.retry();
    ok(await nextRequest());
    expect(await passA).toEqual({ sent: 1, failed: 0 });
    expect(await passB).toEqual({ sent: 0, failed: 0 });
    expect(tabB.queue()).toEqual([]);
  });
});

describe('SyncService across tabs, with late local storage', () => {
  it('an item another tab already sent is dropped, not sent again', async () => {
    vi.useRealTimers(); // IndexedDB answers on later tasks
    (globalThis as { indexedDB?: IDBFactory }).indexedDB = new IDBFactory();
    lockAtOnce();
    try {
      const item = storedItem('queue_1_a');
      const stale = JSON.stringify([item]);
      localStorage.setItem(KEY, stale);
      const tabA = make();
      const pass = tabA.retry();
      let sending: TestRequest[] = [];
      await vi.waitFor(() => expect((sending = http.match(() => true))).toHaveLength(1));
      ok(sending[0]);
      expect(await pass).toEqual({ sent: 1, failed: 0 });

      // The other tab's copy of local storage still holds the sent item.
      localStorage.setItem(KEY, stale);
      const tabB = otherTab();
      expect(tabB.queue().map((i) => i.id)).toEqual([item.id]);
      expect(await tabB.retry()).toEqual({ sent: 0, failed: 0 });
      http.expectNone(() => true);
      expect(tabB.queue()).toEqual([]);
      expect(stored()).toEqual([]);
    } finally {
      delete (globalThis as { indexedDB?: IDBFactory }).indexedDB;
    }
  });
});

describe('SyncService derived state', () => {
  it('labels, descriptions and groups follow the queue', async () => {
    const sync = make();
    expect([sync.syncState(), sync.statusLabel(), sync.statusDescription()]).toEqual([
      'synced',
      'Tudo atualizado',
      'Seus dados estão sincronizados.',
    ]);
    sync.enqueue(change(1, { resource: 'storage' }));
    sync.enqueue(change(2));
    sync.enqueue(change(3, { resource: 'storage' }));
    expect([sync.syncState(), sync.statusLabel(), sync.statusDescription()]).toEqual([
      'pending',
      '3 alteração(ões) pendente(s)',
      '3 alteração(ões) na fila de envio.',
    ]);
    expect(sync.modules().map((g) => [g.resource, g.label, g.pendingCount])).toEqual([
      ['storage', 'Armazenamento & Arquivos', 2],
      ['customers', 'Clientes & CRM', 1],
    ]);
    expect(sync.getModuleItems('storage').map((i) => i.label)).toEqual(['c1', 'c3']);

    const pass = sync.retry();
    expect([sync.syncState(), sync.statusLabel(), sync.statusDescription()]).toEqual([
      'syncing',
      'Sincronizando…',
      'Sincronizando alterações com o servidor…',
    ]);
    expect(sync.getModuleStatus('storage').status).toBe('syncing');
    expect(sync.getModuleStatus('tags').status).toBe('synced');
    fail404(await nextRequest());
    ok(await nextRequest());
    ok(await nextRequest());
    await pass;
    expect([sync.statusLabel(), sync.statusDescription()]).toEqual([
      'Atenção necessária',
      '1 falha(s) precisam de atenção.',
    ]);
    expect(sync.modules()[0]).toMatchObject({ failedCount: 1, hasFailure: true });

    setOnline(false);
    window.dispatchEvent(new Event('offline'));
    sync.clearQueue();
    expect(sync.statusDescription()).toBe('Trabalhando localmente · Privacidade garantida');
  });
});
