import { TestBed } from '@angular/core/testing';

import {
  AuthTransportService,
  csrfTokenFrom,
  desktopAccessTokenKey,
  desktopRefreshTokenKey,
  isDesktopWindow,
  sessionIdKey,
} from './auth-transport.service';

type Globals = Record<string, unknown>;
const globals = window as unknown as Globals;
const hostGlobals = ['__DESKTOP__', '__DESKTOP_INTERNALS__', '__DESKTOP_IPC__'];

function inHost(invoke?: (cmd: string, args: Record<string, unknown>) => Promise<unknown>): void {
  globals['__DESKTOP_INTERNALS__'] = invoke ? { invoke } : {};
}

function transport(): AuthTransportService {
  TestBed.resetTestingModule();
  return TestBed.inject(AuthTransportService);
}

afterEach(() => {
  for (const name of hostGlobals) delete globals[name];
  localStorage.clear();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('desktop detection', () => {
  const page = (protocol: string, hostname: string, extra: Globals = {}) => ({
    location: { protocol, hostname },
    ...extra,
  });

  it.each<[string, object | null, boolean]>([
    ['no window', null, false],
    ['plain https page', page('https:', 'app.example.com'), false],
    ['host scheme', page('quorvanta:', 'quorvanta.localhost'), true],
    ['host scheme in capitals', page('QUORVANTA:', 'x'), true],
    ['asset scheme', page('asset:', 'x'), true],
    ['file scheme', page('file:', ''), true],
    ['host name over http', page('http:', 'quorvanta.localhost'), true],
    ['sub-domain of the host name', page('https:', 'App.Quorvanta.Localhost'), true],
    ['look-alike host name', page('https:', 'evilquorvanta.localhost'), false],
    ['internal bridge global', page('https:', 'x', { __DESKTOP_INTERNALS__: {} }), true],
    ['public page API global', page('https:', 'x', { __DESKTOP__: {} }), true],
    ['ipc global', page('https:', 'x', { __DESKTOP_IPC__: {} }), true],
    ['no location at all', {}, false],
  ])('%s: %s', (_name, win, expected) => {
    expect(isDesktopWindow(win)).toBe(expected);
  });
});

describe('csrf cookie', () => {
  it.each<[string, string | null]>([
    ['csrf_token=abc', 'abc'],
    ['a=1; csrf_token=abc; b=2', 'abc'],
    ['a=1; csrf_token=abc; csrf_token=def', null],
    ['xcsrf_token=abc', null],
    ['csrf_token=', null],
    ['a=1;csrf_token=abc', null],
    ['', null],
  ])('%j gives %j', (cookie, expected) => {
    expect(csrfTokenFrom(cookie)).toBe(expected);
  });

  it('becomes the X-CSRF-Token header when present', () => {
    document.cookie = 'csrf_token=t0k; path=/';
    expect(transport().csrfHeader()).toEqual({ 'X-CSRF-Token': 't0k' });
    document.cookie = 'csrf_token=; path=/; max-age=0';
    expect(transport().csrfHeader()).toEqual({});
  });
});

describe('token storage', () => {
  // Only the session's random mark, never a token.
  const storedKeys = () =>
    Array.from({ length: localStorage.length }, (_, i) => localStorage.key(i));

  it('keeps no token in a plain browser', async () => {
    const t = transport();
    await t.setTokens('A', 'R');
    expect(storedKeys()).toEqual([sessionIdKey]);
    expect(await t.getBearerToken()).toBeNull();
  });

  it('inside the host stores, keeps the refresh token when none is given, and clears both', async () => {
    inHost();
    const t = transport();
    expect(await t.getBearerToken()).toBeNull();
    await t.setTokens('A1', 'R1');
    await t.setTokens('A2');
    await t.setTokens('A3', '');
    expect([
      localStorage.getItem(desktopAccessTokenKey),
      localStorage.getItem(desktopRefreshTokenKey),
    ]).toEqual(['A3', 'R1']);
    expect(await t.getBearerToken()).toBe('A3');
    await t.clearTokens();
    expect(storedKeys()).toEqual([sessionIdKey]);
  });

  it('lets a storage failure reach the caller', async () => {
    inHost();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('blocked');
    });
    await expect(transport().setTokens('A')).rejects.toThrow('blocked');
  });
});

describe('whether a session may exist', () => {
  it.each<[string, boolean, string[], boolean]>([
    ['a browser, which holds its session in cookies', false, [], true],
    ['the host without tokens', true, [], false],
    ['the host with an access token', true, [desktopAccessTokenKey], true],
    ['the host with only a refresh token', true, [desktopRefreshTokenKey], true],
  ])('%s', (_name, host, stored, expected) => {
    if (host) inHost();
    for (const key of stored) localStorage.setItem(key, 'T');
    expect(transport().mayHoldSession()).toBe(expected);
  });

  it('counts unreadable storage as a possible session', () => {
    inHost();
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('blocked');
    });
    expect(transport().mayHoldSession()).toBe(true);
  });
});

describe('desktop refresh', () => {
  const answer = (status: number, body: unknown) => ({
    status,
    ok: status < 300,
    headers: {},
    body,
  });

  it('without a stored refresh token fails before asking the host', async () => {
    const invoke = vi.fn();
    inHost(invoke);
    await expect(transport().refreshBearerToken()).rejects.toThrow('refresh_without_token');
    expect(invoke).not.toHaveBeenCalled();
  });

  it('posts the refresh token through the host and stores the new pair', async () => {
    const invoke = vi
      .fn()
      .mockResolvedValue(answer(200, '{"access_token":"A2","refresh_token":"R2"}'));
    inHost(invoke);
    localStorage.setItem(desktopRefreshTokenKey, 'R1');
    expect(await transport().refreshBearerToken()).toBe('A2');
    expect(invoke).toHaveBeenCalledWith('desktop_api_request', {
      method: 'POST',
      url: '/api/v1/auth/refresh',
      headers: { 'Content-Type': 'application/json', 'X-Auth-Mode': 'bearer' },
      body: '{"refresh_token":"R1"}',
    });
    expect(localStorage.getItem(desktopAccessTokenKey)).toBe('A2');
    expect(localStorage.getItem(desktopRefreshTokenKey)).toBe('R2');
  });

  it('keeps the stored refresh token when the answer brings none', async () => {
    inHost(vi.fn().mockResolvedValue(answer(201, '{"accessToken":"A2"}')));
    localStorage.setItem(desktopRefreshTokenKey, 'R1');
    expect(await transport().refreshBearerToken()).toBe('A2');
    expect(localStorage.getItem(desktopRefreshTokenKey)).toBe('R1');
  });

  it.each<[string, unknown]>([
    ['a 401', answer(401, '{"access_token":"A2"}')],
    ['a body that is not JSON', answer(200, '<html>proxy</html>')],
    ['an answer without an access token', answer(200, '{"refresh_token":"R2"}')],
    ['an empty access token', answer(200, '{"access_token":""}')],
    ['a result of the wrong shape', 'junk'],
    ['no result', undefined],
  ])('fails with refresh_failed on %s and stores nothing', async (_name, result) => {
    inHost(vi.fn().mockResolvedValue(result));
    localStorage.setItem(desktopRefreshTokenKey, 'R1');
    await expect(transport().refreshBearerToken()).rejects.toThrow('refresh_failed');
    expect(localStorage.getItem(desktopAccessTokenKey)).toBeNull();
  });

  it("fails with the host's own text when the command is rejected", async () => {
    inHost(vi.fn().mockRejectedValue(new Error('Todos os servidores da API falharam')));
    localStorage.setItem(desktopRefreshTokenKey, 'R1');
    await expect(transport().refreshBearerToken()).rejects.toThrow(
      'Todos os servidores da API falharam',
    );
  });

  it('prefers the public page API and shares one refresh among concurrent callers', async () => {
    const internal = vi.fn();
    const publicInvoke = vi.fn().mockResolvedValue(answer(200, '{"access_token":"A2"}'));
    globals['__DESKTOP__'] = { core: { invoke: publicInvoke } };
    inHost(internal);
    localStorage.setItem(desktopRefreshTokenKey, 'R1');
    const t = transport();
    expect(await Promise.all([t.refreshBearerToken(), t.refreshBearerToken()])).toEqual([
      'A2',
      'A2',
    ]);
    expect(publicInvoke).toHaveBeenCalledTimes(1);
    expect(internal).not.toHaveBeenCalled();
    await t.refreshBearerToken();
    expect(publicInvoke).toHaveBeenCalledTimes(2);
  });
});

describe('browser refresh', () => {
  const respond = (status: number, body: string) =>
    vi.fn().mockResolvedValue(new Response(body, { status }));

  it('posts with cookies and the CSRF header, returning the token without storing it', async () => {
    const fetch = respond(200, '{"access_token":"B1"}');
    vi.stubGlobal('fetch', fetch);
    document.cookie = 'csrf_token=c1; path=/';
    expect(await transport().refreshBearerToken()).toBe('B1');
    expect(fetch).toHaveBeenCalledWith('/api/v1/auth/refresh', {
      method: 'POST',
      credentials: 'include',
      headers: { 'Content-Type': 'application/json', 'X-CSRF-Token': 'c1' },
      body: '{}',
    });
    expect(localStorage.length).toBe(0);
    document.cookie = 'csrf_token=; path=/; max-age=0';
  });

  it.each<[number, string, string]>([
    [401, '{}', 'refresh_failed'],
    [500, '<html></html>', 'refresh_failed'],
    [200, 'not json', 'refresh_without_token'],
    [200, '{"ok":true}', 'refresh_without_token'],
  ])('status %i with %j fails with %s', async (status, body, message) => {
    vi.stubGlobal('fetch', respond(status, body));
    await expect(transport().refreshBearerToken()).rejects.toThrow(message);
  });

  it('is used inside the host when it offers no invoke function', async () => {
    globals['__DESKTOP_IPC__'] = {};
    localStorage.setItem(desktopRefreshTokenKey, 'R1');
    vi.stubGlobal('fetch', respond(200, '{"accessToken":"B2"}'));
    expect(await transport().refreshBearerToken()).toBe('B2');
  });
});
