import {
  HttpContext,
  HttpClient,
  HttpErrorResponse,
  HttpParams,
  HttpRequest,
  HttpResponse,
} from '@angular/common/http';
import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { IDBFactory, IDBObjectStore } from 'fake-indexeddb';
import { firstValueFrom } from 'rxjs';

import { SKIP_OFFLINE_CACHE } from '../api/offline-cache-context';
import { runStoreRequest } from '../offline/offline-database';
import { setOfflineUser, storeHeldAnswers, touchSession } from '../offline/offline-engine';
import { listQueuedSales, normalizeSalesDraft, queueDraft } from '../offline/sales-offline';
import { AuthStore } from '../session/auth-store';
import {
  isCacheableRequest,
  isOfflineCopy,
  isStorableResponse,
  offlineCacheInterceptor,
  offlineCacheKey,
  requestOrganizationId,
} from './offline-cache.interceptor';
import { interceptedHttp } from './http-testing';

let http: HttpClient;
let backend: HttpTestingController;

async function cacheEntries(): Promise<{ key: string; status: number }[]> {
  return runStoreRequest('http-cache', 'readonly', (s) => s.getAll());
}

/** Stores one more answer after the ones under test and waits for it: earlier stores are done. */
async function onlyStoredAfterSentinel(): Promise<string[]> {
  const pending = get('/api/v1/sentinel');
  backend.expectOne('/api/v1/sentinel').flush([0]);
  await pending;
  await vi.waitFor(async () =>
    expect((await cacheEntries()).some((e) => e.key.includes('/api/v1/sentinel'))).toBe(true),
  );
  return (await cacheEntries()).map((e) => e.key).filter((k) => !k.includes('/api/v1/sentinel'));
}

async function sessionRecords(): Promise<unknown[]> {
  return runStoreRequest('session', 'readonly', (s) => s.getAll());
}

function get(url: string, params?: Record<string, string>): Promise<HttpResponse<unknown>> {
  return firstValueFrom(http.get(url, { params, observe: 'response' }));
}

/** Answers a GET once and waits until its copy is in the store. */
async function answerAndStore(url: string, body: object, status = 200): Promise<void> {
  const pending = get(url);
  backend.expectOne(url).flush(body, { status, statusText: 'OK' });
  await pending;
  await vi.waitFor(async () => expect((await sessionRecords()).length).toBe(1));
}

function failNext(url: string, status: number): Promise<unknown> {
  const pending = get(url).catch((e: unknown) => e);
  const req = backend.expectOne((r) => r.url === url);
  if (status === 0) req.error(new ProgressEvent('error'));
  else req.flush({ error: 'x' }, { status, statusText: 'Error' });
  return pending;
}

beforeEach(() => {
  (globalThis as { indexedDB: IDBFactory }).indexedDB = new IDBFactory();
  setOfflineUser('a');
  ({ http, ctrl: backend } = interceptedHttp([offlineCacheInterceptor]));
});

afterEach(() => {
  backend.verify();
  vi.restoreAllMocks();
  setOfflineUser(null);
});

describe('which requests are cached', () => {
  it.each([
    ['GET', '/api/v1/customers', true],
    ['get', '/api/v1/catalog/items?page=2', true],
    ['POST', '/api/v1/customers', false],
    ['GET', '', false],
    ['GET', '/api/v1/auth/me', false],
    ['GET', '/api/v1/AUTH', false],
    ['GET', '/api/v1/authors', true],
    ['GET', '/api/v1/users/impersonation/3', false],
    ['GET', '/api/v1/settings/platform', false],
    ['GET', '/api/v1/organizations/1/audit?page=1', false],
    ['GET', '/api/v1/Sales', false],
    ['GET', '/api/v1/sales-summary', true],
    ['GET', '/api/v1/storage/files', false],
    ['GET', '/api/v1/documents/9', false],
    ['GET', '/api/v1/security', false],
  ])('%s %s → %s', (method, url, cacheable) =>
    expect(isCacheableRequest({ method, url })).toBe(cacheable),
  );

  it.each([
    [
      '/api/v1/customers',
      [{ data_classification: 'personal' }, { data_classification: 'public' }],
      true,
    ],
    ['/api/v1/customers', { data: [{ data_classification: 'restricted' }] }, false],
    ['/api/v1/customers?x=1', [{ data_classification: 'sensitive' }], false],
    ['/api/v1/customers/5', { data: { data_classification: 'restricted' } }, false],
    ['/api/v1/customers/6', { data: { data_classification: 'internal' } }, true],
    ['/api/v1/Customers', [{ data_classification: 'restricted' }], true],
    ['/api/v1/suppliers', [{ data_classification: 'restricted' }], true],
    ['/api/v1/customers', null, true],
  ])('answer of %s %j storable → %s', (url, body, storable) =>
    expect(isStorableResponse(url, body)).toBe(storable),
  );
});

describe('cache key and organization', () => {
  it('files by owner, organization, URL and the JSON text of the parameters', () => {
    const store = TestBed.inject(AuthStore);
    const plain = new HttpRequest('GET', '/api/v1/customers');
    const paged = new HttpRequest('GET', '/api/v1/customers', null, {
      params: new HttpParams({ fromObject: { page: '1', limit: '20' } }),
    });
    expect(requestOrganizationId(plain, store)).toBe('platform');
    expect(offlineCacheKey('o', 'platform', plain)).toBe('o:platform:/api/v1/customers:""');
    expect(offlineCacheKey('o', '7', paged)).toBe('o:7:/api/v1/customers:"page=1&limit=20"');

    store.setAuthenticated({ id: 1 } as never, [
      { id: '7', name: 'A', isOwner: true },
      { id: '9', name: 'B', isOwner: false },
    ]);
    expect(requestOrganizationId(plain, store)).toBe('7');
    store.setActiveOrganization(1, '9');
    expect(requestOrganizationId(plain, store)).toBe('9');
    expect(
      requestOrganizationId(plain.clone({ setHeaders: { 'X-Organization-ID': '3' } }), store),
    ).toBe('3');
  });
});

describe('offlineCacheInterceptor', () => {
  it('stores an answer, renews the session and serves it when the server is down', async () => {
    await answerAndStore('/api/v1/customers', { data: [{ id: 1, name: 'Ana' }] }, 203);
    expect((await cacheEntries()).map((e) => e.key)).toEqual([
      'user:a:platform:/api/v1/customers:""',
    ]);

    for (const status of [0, 500, 503]) {
      const pending = get('/api/v1/customers');
      const req = backend.expectOne('/api/v1/customers');
      if (status === 0) req.error(new ProgressEvent('error'));
      else req.flush('down', { status, statusText: 'Error' });
      const answer = await pending;
      expect([
        answer.status,
        answer.body,
        answer.headers.get('X-Offline-Cache'),
        isOfflineCopy(answer.body),
      ]).toEqual([203, { data: [{ id: 1, name: 'Ana' }] }, '1', true]);
    }
  });

  it.each([404, 422])('passes a %d on without looking in the store', async (status) => {
    await answerAndStore('/api/v1/customers', []);
    const error = (await failNext('/api/v1/customers', status)) as HttpErrorResponse;
    expect(error.status).toBe(status);
  });

  it('passes the error on when nothing is stored, or the session is of another owner', async () => {
    expect(((await failNext('/api/v1/customers', 503)) as HttpErrorResponse).status).toBe(503);
    await answerAndStore('/api/v1/customers', [1]);
    setOfflineUser('b');
    await runStoreRequest('http-cache', 'readwrite', (s) =>
      s.put({ key: 'user:b:platform:/api/v1/customers:""', data: [2], status: 200 }),
    );
    expect(((await failNext('/api/v1/customers', 0)) as HttpErrorResponse).status).toBe(0);
    expect(await cacheEntries()).toEqual([]);
  });

  it('a 401 or 403 drops the cached answers but keeps queued sales', async () => {
    for (const status of [401, 403]) {
      await answerAndStore('/api/v1/catalog', [1]);
      await queueDraft(
        1,
        normalizeSalesDraft({ id: `d${status}`, customerId: 5, lines: [{ quantity: 1 }] }),
      );
      expect(((await failNext('/api/v1/catalog', status)) as HttpErrorResponse).status).toBe(
        status,
      );
      await vi.waitFor(async () => expect(await cacheEntries()).toEqual([]));
      expect(await sessionRecords()).toEqual([]);
    }
    setOfflineUser('a');
    expect((await listQueuedSales(1)).map((i) => i.localID)).toEqual(['d401', 'd403']);
  });

  it('a burst of answers is stored once it stops, the newest per request', async () => {
    const answer = async (search: string, body: string[]) => {
      const pending = get('/api/v1/catalog', { search });
      backend.expectOne((r) => r.params.get('search') === search).flush(body);
      await pending;
    };
    await answer('a', ['first']);
    await answer('ab', []);
    await answer('a', ['newest']);
    // Held while the answers keep coming; a failure then stores them, session and all, first.
    expect(await cacheEntries()).toEqual([]);
    const pending = get('/api/v1/catalog', { search: 'a' });
    backend.expectOne((r) => r.params.get('search') === 'a').error(new ProgressEvent('error'));
    expect((await pending).body).toEqual(['newest']);

    await vi.waitFor(async () => expect((await cacheEntries()).length).toBe(2));
    const stored = await cacheEntries();
    expect(stored.map((e) => e.key)).toEqual([
      'user:a:platform:/api/v1/catalog:"search=a"',
      'user:a:platform:/api/v1/catalog:"search=ab"',
    ]);
    // Sealed: the text of the answer is not in the store.
    expect(JSON.stringify(stored)).not.toContain('newest');
    const again = get('/api/v1/catalog', { search: 'a' });
    backend
      .expectOne((r) => r.params.get('search') === 'a')
      .flush('down', { status: 502, statusText: 'Error' });
    expect((await again).body).toEqual(['newest']);
  });

  it('a 401 drops an answer still held, so it is never stored', async () => {
    await touchSession();
    const pending = get('/api/v1/catalog');
    backend.expectOne('/api/v1/catalog').flush([1]);
    await pending;
    await failNext('/api/v1/suppliers', 401);
    await storeHeldAnswers();
    expect(await cacheEntries()).toEqual([]);
  });

  it('never stores sales answers, absolute URLs or customer lists with restricted rows', async () => {
    await touchSession();
    for (const [url, body] of [
      ['/api/v1/sales', []],
      ['https://elsewhere.example/v1/data', []],
      ['/api/v1/customers', { data: [{ data_classification: 'restricted' }] }],
    ] as const) {
      const pending = get(url);
      backend.expectOne(url).flush(body);
      await pending;
    }
    expect(await onlyStoredAfterSentinel()).toEqual([]);
  });

  it('keeps no copy of an answer its caller marks as too sensitive to keep', async () => {
    await touchSession();
    const url = '/api/v1/customers/7/identifier';
    const context = new HttpContext().set(SKIP_OFFLINE_CACHE, true);
    const pending = firstValueFrom(http.get(url, { context }));
    backend.expectOne(url).flush({ data: { identifier: '123.456.789-09' } });
    await pending;
    expect(await onlyStoredAfterSentinel()).toEqual([]);
  });

  it('keeps no copy of an answer read as bytes', async () => {
    await touchSession();
    const pending = firstValueFrom(
      http.get('/api/v1/customers/exports/7/download', { responseType: 'blob' }),
    );
    backend.expectOne('/api/v1/customers/exports/7/download').flush(new Blob(['a;b']));
    await pending;
    expect(await onlyStoredAfterSentinel()).toEqual([]);
  });

  it('a store that fails (full quota) never reaches the caller', async () => {
    const put = vi.spyOn(IDBObjectStore.prototype, 'put').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    const pending = get('/api/v1/customers');
    backend.expectOne('/api/v1/customers').flush([1]);
    expect((await pending).body).toEqual([1]);
    await vi.waitFor(() => expect(put).toHaveBeenCalled());
    expect(await sessionRecords()).toEqual([]);
  });

  it('a stored copy that cannot be opened gives the server’s error', async () => {
    await answerAndStore('/api/v1/customers', [1]);
    const [entry] = await cacheEntries();
    await runStoreRequest('http-cache', 'readwrite', (s) =>
      s.put({ ...entry, data: { __encrypted: 'AAAA', iv: 'AAAA' } }),
    );
    expect(((await failNext('/api/v1/customers', 502)) as HttpErrorResponse).status).toBe(502);
  });

  it('without IndexedDB the request passes untouched', async () => {
    const saved = globalThis.indexedDB;
    delete (globalThis as { indexedDB?: IDBFactory }).indexedDB;
    try {
      expect(((await failNext('/api/v1/customers', 500)) as HttpErrorResponse).status).toBe(500);
    } finally {
      (globalThis as { indexedDB: IDBFactory }).indexedDB = saved;
    }
  });
});
