import { Component } from '@angular/core';
import { HttpErrorResponse } from '@angular/common/http';
import { HttpTestingController, TestRequest } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';
import { firstValueFrom } from 'rxjs';

import {
  AuthTransportService,
  desktopAccessTokenKey,
  desktopRefreshTokenKey,
} from '../auth/auth-transport.service';
import { AuthStore } from '../session/auth-store';
import { testUser } from '../session/session-testing';
import { authInterceptor } from './auth.interceptor';
import { interceptedHttp } from './http-testing';

@Component({ template: '' })
class Blank {}

const globals = globalThis as unknown as Record<string, unknown>;
const unauthorized = (body: object = { error: 'token_expired' }) => ({
  body,
  opts: { status: 401, statusText: 'Unauthorized' },
});

async function setUp(url = '/u/0/org/0/customers?page=2') {
  const { http, ctrl } = interceptedHttp(
    [authInterceptor],
    [provideRouter([{ path: '**', component: Blank }])],
  );
  const router = TestBed.inject(Router);
  await router.navigateByUrl(url);
  const store = TestBed.inject(AuthStore);
  store.setAuthenticated(testUser(), [{ id: '10', name: 'Org', isOwner: true }]);
  return { http, ctrl, store, navigate: vi.spyOn(router, 'navigate') };
}

/** The request to `url` once the interceptors have sent it (they read the host first). */
const sent = (ctrl: HttpTestingController, url: string) => vi.waitFor(() => ctrl.expectOne(url));

async function outcome(promise: Promise<unknown>): Promise<{ ok?: unknown; error?: unknown }> {
  try {
    return { ok: await promise };
  } catch (error) {
    return { error };
  }
}

function fail401(req: TestRequest, body?: object): void {
  const r = unauthorized(body);
  req.flush(r.body, r.opts);
}

afterEach(() => {
  localStorage.clear();
  delete globals['__DESKTOP_INTERNALS__'];
});

describe('authInterceptor in a browser', () => {
  it('sends cookies and lets a 401 of the sign-in endpoints through without refreshing', async () => {
    const { http, ctrl, store } = await setUp();
    const me = outcome(firstValueFrom(http.get('/api/v1/auth/me')));
    const req = ctrl.expectOne('/api/v1/auth/me');
    expect(req.request.withCredentials).toBe(true);
    expect(req.request.headers.has('Authorization')).toBe(false);
    fail401(req);
    expect(((await me).error as HttpErrorResponse).status).toBe(401);
    ctrl.verify();
    expect(store.status()).toBe('authenticated');
  });

  it('passes absolute URLs of other hosts untouched', async () => {
    const { http, ctrl } = await setUp();
    http.get('https://cdn.example/api/v1/x').subscribe({ error: () => undefined });
    const req = ctrl.expectOne('https://cdn.example/api/v1/x');
    expect(req.request.withCredentials).toBe(false);
    fail401(req);
    ctrl.verify();
  });

  it('three concurrent 401s share one refresh and are each repeated once', async () => {
    localStorage.setItem('quorvanta.remember_me', 'true');
    const { http, ctrl } = await setUp();
    const urls = ['/api/v1/customers', '/api/v1/suppliers', '/api/v1/catalog'];
    const results = urls.map((url) => firstValueFrom(http.get(url)));
    for (const url of urls) fail401(ctrl.expectOne(url));

    const refresh = ctrl.expectOne('/api/v1/auth/refresh');
    expect(refresh.request.method).toBe('POST');
    expect(refresh.request.body).toEqual({ remember: true });
    refresh.flush({ access_token: 'unused-in-browser' });

    for (const url of urls) {
      const again = ctrl.expectOne(url);
      expect(again.request.withCredentials).toBe(true);
      again.flush({ from: url });
    }
    expect(await Promise.all(results)).toEqual(urls.map((url) => ({ from: url })));
    ctrl.verify();

    // The slot is empty again: a later 401 starts a new refresh.
    http.get('/api/v1/customers').subscribe();
    fail401(ctrl.expectOne('/api/v1/customers'));
    const second = ctrl.expectOne('/api/v1/auth/refresh');
    expect(second.request.body).toEqual({ remember: true });
    second.flush({});
    ctrl.expectOne('/api/v1/customers').flush({});
    ctrl.verify();
  });

  const afterRefresh = [
    { name: 'the refresh fails', refresh: 401, retry: null, signedOut: true, status: 401 },
    {
      name: 'the repeat answers 401 again',
      refresh: 200,
      retry: 401,
      signedOut: true,
      status: 401,
    },
    { name: 'the repeat answers 500', refresh: 200, retry: 500, signedOut: false, status: 500 },
    { name: 'the repeat answers 403', refresh: 200, retry: 403, signedOut: false, status: 403 },
  ];
  it.each(afterRefresh)('when $name', async ({ refresh, retry, signedOut, status }) => {
    const { http, ctrl, store, navigate } = await setUp();
    const result = outcome(firstValueFrom(http.get('/api/v1/customers')));
    fail401(ctrl.expectOne('/api/v1/customers'), { error: 'first' });
    ctrl
      .expectOne('/api/v1/auth/refresh')
      .flush({ error: 'x' }, { status: refresh, statusText: 'x' });
    if (retry !== null)
      ctrl
        .expectOne('/api/v1/customers')
        .flush({ error: 'second' }, { status: retry, statusText: 'x' });

    const error = (await result).error as HttpErrorResponse;
    expect(error.status).toBe(status);
    expect(error.error).toEqual({ error: status === 401 ? 'first' : 'second' });
    expect(store.status()).toBe(signedOut ? 'anonymous' : 'authenticated');
    expect(navigate).toHaveBeenCalledTimes(signedOut ? 1 : 0);
    if (signedOut) {
      expect(navigate).toHaveBeenCalledWith(['/auth/login'], {
        queryParams: { redirect: '/u/0/org/0/customers?page=2' },
      });
    }
    ctrl.verify();
  });

  it.each(['/', '/auth/register'])(
    'a forced sign-out on %s only clears the session',
    async (url) => {
      const { http, ctrl, store, navigate } = await setUp(url);
      http.get('/api/v1/customers').subscribe({ error: () => undefined });
      fail401(ctrl.expectOne('/api/v1/customers'));
      fail401(ctrl.expectOne('/api/v1/auth/refresh'));
      expect(navigate).not.toHaveBeenCalled();
      expect(store.status()).toBe('anonymous');
    },
  );
});

describe('authInterceptor inside the desktop host', () => {
  function host(answer: () => Promise<unknown>) {
    const invoke = vi.fn(answer);
    globals['__DESKTOP_INTERNALS__'] = { invoke };
    return invoke;
  }

  it('sends the bearer mode and the stored token, and no cookies', async () => {
    host(async () => ({}));
    localStorage.setItem('quorvanta.desktop_access_token', 'tok-1');
    const { http, ctrl } = await setUp();
    http.get('/api/v1/auth/me').subscribe();
    const req = (await sent(ctrl, '/api/v1/auth/me')).request;
    expect(req.headers.get('X-Auth-Mode')).toBe('bearer');
    expect(req.headers.get('Authorization')).toBe('Bearer tok-1');
    expect(req.withCredentials).toBe(false);

    localStorage.removeItem('quorvanta.desktop_access_token');
    http.get('/api/v1/auth/me').subscribe();
    const bare = (await sent(ctrl, '/api/v1/auth/me')).request;
    expect(bare.headers.get('X-Auth-Mode')).toBe('bearer');
    expect(bare.headers.has('Authorization')).toBe(false);
  });

  it('concurrent 401s share one refresh through the host and repeat with the new token', async () => {
    const invoke = host(async () => ({
      status: 200,
      ok: true,
      headers: {},
      body: JSON.stringify({ access_token: 'tok-2', refresh_token: 'ref-2' }),
    }));
    localStorage.setItem('quorvanta.desktop_access_token', 'tok-1');
    localStorage.setItem('quorvanta.desktop_refresh_token', 'ref-1');
    const { http, ctrl } = await setUp();
    const urls = ['/api/v1/customers', '/api/v1/suppliers', '/api/v1/catalog'];
    const results = urls.map((url) => firstValueFrom(http.get(url)));
    for (const url of urls) fail401(await sent(ctrl, url));
    const repeats: TestRequest[] = [];
    for (const url of urls) repeats.push(await sent(ctrl, url));

    expect(invoke).toHaveBeenCalledTimes(1);
    expect(invoke.mock.calls[0]).toEqual([
      'desktop_api_request',
      {
        method: 'POST',
        url: '/api/v1/auth/refresh',
        headers: { 'Content-Type': 'application/json', 'X-Auth-Mode': 'bearer' },
        body: '{"refresh_token":"ref-1"}',
      },
    ]);
    for (const [i, again] of repeats.entries()) {
      expect(again.request.headers.get('Authorization')).toBe('Bearer tok-2');
      again.flush({ from: urls[i] });
    }
    expect(await Promise.all(results)).toEqual(urls.map((url) => ({ from: url })));
    expect(localStorage.getItem('quorvanta.desktop_refresh_token')).toBe('ref-2');
  });

  it('without a refresh token, a 401 signs out at once and removes the tokens', async () => {
    const invoke = host(async () => ({}));
    localStorage.setItem('quorvanta.desktop_access_token', 'tok-1');
    const { http, ctrl, store, navigate } = await setUp();
    const result = outcome(firstValueFrom(http.get('/api/v1/customers')));
    fail401(await sent(ctrl, '/api/v1/customers'));
    expect(((await result).error as HttpErrorResponse).status).toBe(401);
    await vi.waitFor(() => expect(store.status()).toBe('anonymous'));
    expect(invoke).not.toHaveBeenCalled();
    expect(navigate).toHaveBeenCalledOnce();
    expect(localStorage.getItem('quorvanta.desktop_access_token')).toBeNull();
    ctrl.verify();
  });

  it('a failure other than 401 passes through without a refresh', async () => {
    const invoke = host(async () => ({}));
    const { http, ctrl, store } = await setUp();
    const result = outcome(firstValueFrom(http.get('/api/v1/customers')));
    (await sent(ctrl, '/api/v1/customers')).error(new ProgressEvent('error'), { status: 0 });
    expect(((await result).error as HttpErrorResponse).status).toBe(0);
    expect(invoke).not.toHaveBeenCalled();
    expect(store.status()).toBe('authenticated');
  });
});

describe('authInterceptor and the session a request was sent with', () => {
  type Mode = 'browser' | 'desktop';
  type Setup = Awaited<ReturnType<typeof signedInAsAna>>;
  const bruno = testUser({ id: 2, firstName: 'Bruno', name: 'Bruno Alves' });

  async function signedInAsAna(mode: Mode, holdRefresh: boolean) {
    let release = () => undefined as void;
    const refreshed = {
      status: 200,
      ok: true,
      headers: {},
      body: JSON.stringify({ access_token: 'ana-2', refresh_token: 'ana-r2' }),
    };
    const invoke = vi.fn(
      () =>
        new Promise((resolve) => {
          release = () => resolve(refreshed);
          if (!holdRefresh) release();
        }),
    );
    if (mode === 'desktop') globals['__DESKTOP_INTERNALS__'] = { invoke };
    const setup = await setUp();
    const transport = TestBed.inject(AuthTransportService);
    await transport.setTokens('ana-1', 'ana-r1');
    return { ...setup, transport, invoke, release: () => release() };
  }

  // What the user menu's sign-out and the sign-in page do to the session.
  const signOut = async (t: Setup) => {
    await t.transport.clearTokens();
    t.store.setUnauthenticated();
  };
  const brunoSignsIn = async (t: Setup) => {
    await signOut(t);
    await t.transport.setTokens('bruno-1', 'bruno-r1');
    t.store.setAuthenticated(bruno, []);
  };

  const changes = [
    { change: 'her sign-out', act: signOut, after: { user: null, token: null } },
    {
      change: 'her sign-out and another user’s sign-in',
      act: brunoSignsIn,
      after: { user: 2, token: 'bruno-1' },
    },
  ];
  const cases = (['browser', 'desktop'] as const).flatMap((mode) =>
    changes.flatMap((c) =>
      (['before the 401', 'while the refresh runs'] as const).map((when) => ({ mode, when, ...c })),
    ),
  );

  it.each(cases)(
    '$mode: after $change $when, the write is not sent again and nobody is signed out',
    async ({ mode, when, act, after }) => {
      const t = await signedInAsAna(mode, when === 'while the refresh runs');
      const result = outcome(firstValueFrom(t.http.post('/api/v1/sales', { total: 10 })));
      const first = await sent(t.ctrl, '/api/v1/sales');
      if (mode === 'desktop')
        expect(first.request.headers.get('Authorization')).toBe('Bearer ana-1');

      if (when === 'before the 401') await act(t);
      fail401(first);
      if (when === 'while the refresh runs') {
        if (mode === 'browser') {
          const refresh = await sent(t.ctrl, '/api/v1/auth/refresh');
          await act(t);
          refresh.flush({});
        } else {
          await vi.waitFor(() => expect(t.invoke).toHaveBeenCalledOnce());
          await act(t);
          t.release();
        }
      }

      expect(((await result).error as HttpErrorResponse).status).toBe(401);
      t.ctrl.verify();
      if (when === 'before the 401') expect(t.invoke).not.toHaveBeenCalled();
      expect(t.navigate).not.toHaveBeenCalled();
      expect(t.store.user()?.id ?? null).toBe(after.user);
      if (mode === 'desktop') {
        expect(localStorage.getItem(desktopAccessTokenKey)).toBe(after.token);
        expect(localStorage.getItem(desktopRefreshTokenKey)).toBe(
          after.token && after.token.replace('-1', '-r1'),
        );
      }
    },
  );

  it.each(['browser', 'desktop'] as const)(
    '%s: with the same session the write is refreshed and repeated once',
    async (mode) => {
      const t = await signedInAsAna(mode, false);
      const result = outcome(firstValueFrom(t.http.post('/api/v1/sales', { total: 10 })));
      fail401(await sent(t.ctrl, '/api/v1/sales'));
      if (mode === 'browser') t.ctrl.expectOne('/api/v1/auth/refresh').flush({});
      const again = await sent(t.ctrl, '/api/v1/sales');
      if (mode === 'desktop')
        expect(again.request.headers.get('Authorization')).toBe('Bearer ana-2');
      again.flush({ data: { id: 7 } });
      expect(await result).toEqual({ ok: { data: { id: 7 } } });
      t.ctrl.verify();
    },
  );

  it('a refresh of an earlier session is not joined by the next session’s 401s', async () => {
    const t = await signedInAsAna('browser', false);
    const ana = outcome(firstValueFrom(t.http.get('/api/v1/customers')));
    fail401(t.ctrl.expectOne('/api/v1/customers'));
    const anaRefresh = t.ctrl.expectOne('/api/v1/auth/refresh');

    await brunoSignsIn(t);
    const own = outcome(firstValueFrom(t.http.get('/api/v1/suppliers')));
    fail401(t.ctrl.expectOne('/api/v1/suppliers'));
    const brunoRefresh = t.ctrl.expectOne('/api/v1/auth/refresh');
    anaRefresh.flush({}, { status: 401, statusText: 'Unauthorized' });
    expect(((await ana).error as HttpErrorResponse).status).toBe(401);
    expect(t.store.user()?.id).toBe(2);

    brunoRefresh.flush({});
    t.ctrl.expectOne('/api/v1/suppliers').flush({ data: [] });
    expect(await own).toEqual({ ok: { data: [] } });
    t.ctrl.verify();
  });
});
