import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';
import { desktopSession } from '../fake-control.mjs';

describe('page start against the fake API', () => {
  let app;
  let browser;

  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await app?.close();
  });
  beforeEach(async () => {
    await app.reset();
  });

  async function open(options) {
    browser = await launchBrowser(options);
    return browser.page;
  }

  async function closeBrowser() {
    await browser?.close();
    browser = null;
  }

  it('signed out, the root path ends on the sign-in page', async (t) => {
    t.after(closeBrowser);
    const page = await open();
    await page.goto(app.url + '/');
    await untilPath(page, '/auth/login');
    await untilElement(page, 'app-login');
    assert.deepEqual(browser.errors, []);
    // The default build sets no vendor identifiers: no third-party script runs in the page, and
    // the fonts come with the page too, so nothing is asked of another host.
    await page.evaluate(() => document.fonts.ready);
    const foreign = await page.evaluate(() =>
      [...document.scripts, ...performance.getEntriesByType('resource')]
        .map((entry) => entry.src ?? entry.name)
        .filter((address) => address && new URL(address).origin !== location.origin),
    );
    assert.deepEqual(foreign, []);
    assert.equal(await page.evaluate(() => 'dataLayer' in window || 'pixelQueue' in window), false);
  });

  it('a build with vendor settings starts each tag with its identifier, the tag manager first', async (t) => {
    t.after(closeBrowser);
    const page = await open();
    const settings = {
      analytics: { id: 'M-1', script: 'https://analytics.vendor.test/tag.js' },
      tagManager: { id: 'C-2', script: 'https://manager.vendor.test/c.js?v=1', frame: '' },
      pixel: { id: '42', script: 'https://pixel.vendor.test/p.js', image: '' },
    };
    // The page as the host's build embeds it; the vendors answer empty scripts.
    await page.route(
      (url) => url.hostname.endsWith('.vendor.test'),
      (route) => route.fulfill({ contentType: 'text/javascript', body: '' }),
    );
    await page.route(
      (url) => url.pathname === '/auth/login',
      async (route) => {
        const response = await route.fetch();
        const body = (await response.text()).replace(
          /(id="quorvanta-build-settings">)[^<]*/,
          (_all, open) => open + JSON.stringify(settings),
        );
        await route.fulfill({ response, body });
      },
    );
    await page.goto(app.url + '/auth/login');
    await untilElement(page, 'app-login');
    const seen = await page.evaluate(() => ({
      layer: window.dataLayer.map((entry) =>
        Array.isArray(entry)
          ? [entry[0], entry[1] instanceof Date ? 'a date' : entry[1]]
          : { ...entry, time: typeof entry.time },
      ),
      pixel: window.pixelQueue,
      scripts: [...document.scripts]
        .filter((s) => s.src.includes('.vendor.test'))
        .map((s) => [s.src, s.async, s === document.scripts[0]]),
    }));
    assert.deepEqual(seen.layer, [
      ['js', 'a date'],
      ['config', 'M-1'],
      { event: 'start', time: 'number' },
    ]);
    assert.deepEqual(seen.pixel, [
      ['init', '42'],
      ['track', 'PageView'],
    ]);
    assert.deepEqual(seen.scripts, [
      ['https://manager.vendor.test/c.js?v=1&id=C-2', true, true],
      ['https://analytics.vendor.test/tag.js?id=M-1', true, false],
      ['https://pixel.vendor.test/p.js', true, false],
    ]);
  });

  it('the root component asks for the branding, and for the system version only as super administrator', async (t) => {
    t.after(closeBrowser);
    for (const [account, expected] of [
      [ACCOUNTS.member, false],
      [ACCOUNTS.admin, true],
    ]) {
      await app.reset();
      const page = await open();
      await browser.context.request.post(app.url + '/api/v1/auth/login', { data: account });
      await page.goto(app.url + '/');
      await untilPath(page, '/u/0/org/0/dashboard');
      const log = await until(async () => {
        const all = await app.requests();
        return all.some((r) => r.path === '/api/v1/platform/branding') && all;
      });
      // The frame's menu read (module `system`) is made for everyone; the version read is not.
      const version = log.filter(
        (r) => r.path === '/api/v1/settings/platform' && r.query.module !== 'system',
      );
      assert.equal(version.length, expected ? 1 : 0, account.email);
      if (expected) assert.deepEqual(version[0].query, { module: 'core' });
      await closeBrowser();
    }
  });

  it('signed in with the session cookie, the root path ends on the first workspace', async (t) => {
    t.after(closeBrowser);
    const page = await open();
    const res = await browser.context.request.post(app.url + '/api/v1/auth/login', {
      data: ACCOUNTS.member,
    });
    assert.equal(res.status(), 200);
    await page.goto(app.url + '/');
    await untilPath(page, '/u/0/org/0/dashboard');
    await untilElement(page, 'app-shell app-dashboard');

    const log = await app.requests();
    const me = log.find((r) => r.path === '/api/v1/auth/me');
    assert.match(me.headers.cookie, /qv_session=/);
    assert.equal(me.headers['x-auth-mode'], undefined);
    const permissions = log.find((r) => r.path === '/api/v1/auth/permissions');
    assert.equal(permissions.headers['x-organization-id'], '10');
    assert.equal(permissions.headers['accept-language'], 'pt-BR');
  });

  it('an unknown workspace path shows the not-found page with the address', async (t) => {
    t.after(closeBrowser);
    const page = await open();
    await browser.context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
    await page.goto(app.url + '/u/0/org/0/nada/aqui?x=1');
    await untilElement(page, 'app-not-found');
    assert.equal(
      await page.locator('app-not-found code').textContent(),
      '/u/0/org/0/nada/aqui?x=1',
    );
    assert.equal(
      await page.locator('app-not-found a').getAttribute('href'),
      '/u/0/org/0/dashboard',
    );
  });

  it('a 401 is refreshed once through the session cookie and the request repeated', async (t) => {
    t.after(closeBrowser);
    const page = await open();
    await browser.context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
    await app.fail({
      method: 'GET',
      path: '/api/v1/organizations',
      status: 401,
      body: { error: 'token_expired' },
    });
    await page.goto(app.url + '/');
    await untilPath(page, '/u/0/org/0/dashboard');

    const log = (await app.requests()).map((r) => `${r.method} ${r.path}`);
    const orgs = log.filter((l) => l === 'GET /api/v1/organizations');
    assert.equal(orgs.length, 2);
    const first = log.indexOf('GET /api/v1/organizations');
    const refresh = log.indexOf('POST /api/v1/auth/refresh');
    assert.ok(
      first < refresh && refresh < log.lastIndexOf('GET /api/v1/organizations'),
      log.join('\n'),
    );
    const refreshRequest = (await app.requests()).find((r) => r.path === '/api/v1/auth/refresh');
    assert.deepEqual(refreshRequest.body, { remember: false });
    assert.ok(refreshRequest.headers['x-csrf-token'], 'the refresh carries the CSRF token');
  });

  describe('inside the desktop host', () => {
    it('sends the bearer mode and the stored token through the command bridge, without cookies', async (t) => {
      t.after(closeBrowser);
      const { tokens } = await app.signIn(ACCOUNTS.member);
      const page = await open({
        desktop: true,
        storage: { 'quorvanta.desktop_access_token': tokens.access_token },
      });
      await page.goto(app.url + '/');
      await untilPath(page, '/u/0/org/0/dashboard');

      const me = (await app.requests()).find((r) => r.path === '/api/v1/auth/me');
      assert.equal(me.headers['x-auth-mode'], 'bearer');
      assert.equal(me.headers.authorization, `Bearer ${tokens.access_token}`);
      assert.equal(me.headers.cookie, undefined);
      const calls = await page.evaluate(() =>
        window.__DESKTOP_INTERNALS__.calls.map((c) => c.args.url),
      );
      assert.ok(calls.includes('/api/v1/auth/me'), calls.join(', '));
    });

    it('a 401 refreshes the token through the host and repeats with the new one', async (t) => {
      t.after(closeBrowser);
      const { tokens } = await app.signIn(ACCOUNTS.member);
      const page = await open({
        desktop: true,
        storage: desktopSession(tokens),
      });
      await app.fail({ method: 'GET', path: '/api/v1/organizations', status: 401 });
      await page.goto(app.url + '/');
      await untilPath(page, '/u/0/org/0/dashboard');

      const log = await app.requests();
      const refresh = log.filter((r) => r.path === '/api/v1/auth/refresh');
      assert.equal(refresh.length, 1);
      assert.deepEqual(refresh[0].body, { refresh_token: tokens.refresh_token });
      const orgs = log.filter((r) => r.path === '/api/v1/organizations');
      assert.equal(orgs.length, 2);
      assert.equal(orgs[0].headers.authorization, `Bearer ${tokens.access_token}`);
      assert.notEqual(orgs[1].headers.authorization, orgs[0].headers.authorization);
      const stored = await page.evaluate(() =>
        localStorage.getItem('quorvanta.desktop_access_token'),
      );
      assert.equal(orgs[1].headers.authorization, `Bearer ${stored}`);
    });

    it('with every server failing, the start ends signed out', async (t) => {
      t.after(closeBrowser);
      const page = await open({
        desktop: true,
        storage: { 'quorvanta.desktop_access_token': 'stale' },
      });
      await app.fail({ path: '/api/v1/*', drop: true, times: 0 });
      await page.goto(app.url + '/');
      await untilPath(page, '/auth/login');
    });
  });
});
