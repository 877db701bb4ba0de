import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { LOGIN_ATTEMPTS } from '../../fake-api/resources/auth.mjs';
import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

const dashboard = '/u/0/org/0/dashboard';

describe('sign-in page', () => {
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

  async function open(path = '/auth/login', options = {}) {
    browser = await launchBrowser(options);
    await browser.page.goto(app.url + path);
    await untilElement(browser.page, 'app-login form');
    return browser.page;
  }

  async function closeBrowser() {
    await browser?.close();
    browser = null;
  }

  async function signIn(page, { email, password }) {
    if (email !== undefined) await page.fill('app-login app-text-field input', email);
    await page.fill('app-login app-password-field input', password);
    await page.click('app-login button[type=submit]');
  }

  const statusText = (page) =>
    page.locator('app-login .form-status').textContent({ timeout: 5000 });

  /** Holds the app's script back until the returned function is called. */
  async function holdAppScript(page) {
    let release;
    const held = new Promise((done) => (release = done));
    await page.route(/\/main-[\w-]+\.js$/, async (route) => {
      await held;
      await route.continue();
    });
    return release;
  }

  /** Waits for the workspace, reached by one sign-in with these credentials. */
  async function signedInOnceAs(page, { email, password }) {
    await untilPath(page, dashboard);
    const login = (await app.requests()).filter((r) => r.path === '/api/v1/auth/login');
    assert.equal(login.length, 1);
    assert.deepEqual(
      { email: login[0].body.email, password: login[0].body.password },
      { email, password },
    );
  }

  it('signs in, remembers the account through a sign-out and signs in again with the password only', async (t) => {
    t.after(closeBrowser);
    const page = await open();
    await signIn(page, ACCOUNTS.member);
    await untilPath(page, dashboard);
    await untilElement(page, 'app-shell app-dashboard');

    await page.click('app-user-menu button.card');
    await page.click('app-user-menu [role=menuitem].danger');
    await untilPath(page, '/auth/login');
    await untilElement(page, 'app-login .saved-account');
    assert.match(await page.locator('app-login h1').textContent(), /Olá, Ana/);
    assert.equal(await page.locator('app-login app-text-field').count(), 0);
    assert.equal(await page.evaluate(() => document.body.dataset.fields), '1');

    await signIn(page, { password: ACCOUNTS.member.password });
    await untilPath(page, dashboard);
    const logins = (await app.requests()).filter((r) => r.path === '/api/v1/auth/login');
    assert.deepEqual(
      logins.map((r) => r.body),
      [
        { ...ACCOUNTS.member, remember: true },
        { ...ACCOUNTS.member, remember: true },
      ],
    );
    assert.deepEqual(browser.errors, []);
  });

  it('keys typed before the form exists go into its fields in order, and Enter signs in', async (t) => {
    t.after(closeBrowser);
    browser = await launchBrowser();
    const page = browser.page;
    // The page's script waits until the keys are typed: nothing but the shell exists meanwhile.
    const release = await holdAppScript(page);
    await page.goto(app.url + '/auth/login', { waitUntil: 'commit' });
    await until(() => page.evaluate(() => !!document.body), { message: 'the page shell' });
    const { email, password } = ACCOUNTS.member;
    await page.keyboard.type(email + 'x');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Tab');
    await page.keyboard.type(password);
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('app-login').count(), 0);
    release();
    await signedInOnceAs(page, { email, password });
  });

  describe('a start where the sign-in page was on screen', () => {
    const copyKey = 'quorvanta.startup-copy';
    const kept = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key)), copyKey);

    /** Opens the page again with the app's script held back until the returned call. */
    async function restart(page) {
      const release = await holdAppScript(page);
      await page.reload({ waitUntil: 'commit' });
      return release;
    }

    it('shows it at once, in its theme, looking as the app then draws it', async (t) => {
      t.after(closeBrowser);
      const page = await open('/auth/login', { storage: { 'quorvanta.theme': 'dark' } });
      await until(() => kept(page), { message: 'the page kept for the next start' });

      const release = await restart(page);
      await untilElement(page, '#quorvanta-startup-copy input[type=email]:focus');
      assert.equal(await page.locator('app-root').evaluate((e) => e.children.length), 0);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'dark');
      await page.evaluate(() => document.fonts.ready);
      const copy = await page.screenshot();
      release();
      await untilElement(page, 'app-root app-login form');
      assert.equal(
        await page.locator('#quorvanta-startup-copy, #quorvanta-startup-copy-style').count(),
        0,
      );
      // Nothing moves when the drawn page replaces its copy (once the drawn boxes' own
      // transitions have run).
      await until(async () => (await page.screenshot()).equals(copy), {
        message: 'the drawn page to look as its copy did',
      });
      assert.deepEqual(browser.errors, []);
    });

    it('takes keys and clicks before the app runs: what was typed signs in', async (t) => {
      t.after(closeBrowser);
      const page = await open();
      await until(() => kept(page), { message: 'the page kept for the next start' });

      const release = await restart(page);
      await untilElement(page, '#quorvanta-startup-copy input[type=email]:focus');
      const { email, password } = ACCOUNTS.member;
      await page.keyboard.type(email);
      await page.keyboard.press('Tab');
      await page.keyboard.type(password.slice(0, 3));
      // A click on the copy's link waits for the page rather than leaving it.
      await page.click('#quorvanta-startup-copy a[href="/auth/register"]');
      await page.click('#quorvanta-startup-copy input[type=password]');
      await page.keyboard.type(password.slice(3));
      await page.keyboard.press('Enter');
      assert.equal(new URL(page.url()).pathname, '/auth/login');
      release();
      await signedInOnceAs(page, { email, password });
      // Signed in, the next start does not show the sign-in page.
      assert.equal(await kept(page), null);
      assert.deepEqual(browser.errors, []);
    });

    it('asks a remembered account for its password at once', async (t) => {
      t.after(closeBrowser);
      const page = await open();
      await signIn(page, ACCOUNTS.member);
      await untilPath(page, dashboard);
      await page.click('app-user-menu button.card');
      await page.click('app-user-menu [role=menuitem].danger');
      await untilElement(page, 'app-login .saved-account');
      await until(() => kept(page), { message: 'the page kept for the next start' });

      const release = await restart(page);
      await untilElement(page, '#quorvanta-startup-copy app-password-field input:focus');
      assert.match(await page.locator('#quorvanta-startup-copy h1').textContent(), /Olá, Ana/);
      await page.keyboard.type(ACCOUNTS.member.password);
      await page.keyboard.press('Enter');
      release();
      await untilPath(page, dashboard);
      const logins = (await app.requests()).filter((r) => r.path === '/api/v1/auth/login');
      assert.deepEqual(logins.at(-1).body, { ...ACCOUNTS.member, remember: true });

      // An account forgotten on the sign-in page is not shown at the next start either.
      await page.click('app-user-menu button.card');
      await page.click('app-user-menu [role=menuitem].danger');
      await untilElement(page, 'app-root app-login .saved-account');
      await until(() => kept(page), { message: 'the page kept for the next start' });
      await page.click('app-root app-login .switch-account');
      await until(async () => (await kept(page)) === null, { message: 'the copy forgotten' });
    });

    it('is drawn by the app, not shown from a copy, after its language changed', async (t) => {
      t.after(closeBrowser);
      const page = await open();
      await until(() => kept(page), { message: 'the page kept for the next start' });
      await page.click('app-locale-switcher button[lang=en]');
      await until(async () => (await kept(page)) === null, { message: 'the copy forgotten' });

      const release = await restart(page);
      await until(() => page.evaluate(() => document.readyState !== 'loading'));
      assert.equal(await page.locator('#quorvanta-startup-copy').count(), 0);
      release();
      await untilElement(page, 'app-root app-login form');
      await until(async () => (await kept(page))?.root.lang === 'en-US', {
        message: 'the page kept again, in English',
      });
    });
  });

  it('a wrong password shows its message and keeps the e-mail; repeated failures are rate limited', async (t) => {
    t.after(closeBrowser);
    const page = await open();
    await signIn(page, { email: ACCOUNTS.member.email, password: 'errada' });
    await until(async () => (await statusText(page)).includes('E-mail ou senha incorretos.'));
    assert.equal(await page.inputValue('app-login app-text-field input'), ACCOUNTS.member.email);
    assert.match(
      await page.locator('app-toast-container').textContent(),
      /E-mail ou senha incorretos\./,
    );

    for (let i = 1; i < LOGIN_ATTEMPTS; i++) {
      await page.click('app-login button[type=submit]');
      await until(async () => !(await page.locator('app-login button[type=submit]').isDisabled()));
    }
    await page.click('app-login button[type=submit]');
    await until(async () => (await statusText(page)).includes('Muitas tentativas'));
    assert.equal(await page.evaluate(() => location.pathname), '/auth/login');
  });

  for (const [name, account, message] of [
    ['inactive', ACCOUNTS.inactive, 'Sua conta está inativa'],
    ['pending', ACCOUNTS.pending, 'aguardando aprovação'],
  ]) {
    it(`the ${name} account is told so`, async (t) => {
      t.after(closeBrowser);
      const page = await open();
      await signIn(page, account);
      await until(async () => (await statusText(page)).includes(message));
    });
  }

  it('an API that answers an HTML page shows the generic message', async (t) => {
    t.after(closeBrowser);
    const page = await open();
    await app.fail({ path: '/api/v1/auth/login', status: 502, html: true });
    await signIn(page, ACCOUNTS.member);
    await until(
      async () => (await statusText(page)).trim() === 'Ocorreu um erro. Tente novamente.',
    );
  });

  for (const [redirect, landing] of [
    ['/u/0/org/1/dashboard', '/u/0/org/1/dashboard'],
    ['//evil.example/x', dashboard],
    ['https://evil.example/', dashboard],
  ]) {
    it(`redirect ${redirect} lands on ${landing}`, async (t) => {
      t.after(closeBrowser);
      const page = await open(`/auth/login?redirect=${encodeURIComponent(redirect)}`);
      await signIn(page, ACCOUNTS.member);
      await untilPath(page, landing);
    });
  }

  it('inside the host, the tokens are kept and later requests carry the bearer token', async (t) => {
    t.after(closeBrowser);
    const page = await open('/auth/login', { desktop: true });
    await signIn(page, ACCOUNTS.member);
    await untilPath(page, dashboard);
    const stored = await page.evaluate(() => ({
      access: localStorage.getItem('quorvanta.desktop_access_token'),
      refresh: localStorage.getItem('quorvanta.desktop_refresh_token'),
    }));
    assert.ok(stored.access && stored.refresh);

    const me = await until(async () => {
      const log = await app.requests();
      const signedIn = log.findIndex((r) => r.path === '/api/v1/auth/login');
      return log.slice(signedIn + 1).find((r) => r.path === '/api/v1/auth/me');
    });
    assert.equal(me.headers.authorization, `Bearer ${stored.access}`);
    assert.equal(me.headers['x-auth-mode'], 'bearer');
    assert.equal(me.headers.cookie, undefined);
    const bridged = await page.evaluate(() =>
      window.__DESKTOP_INTERNALS__.calls.map((c) => c.command + ' ' + c.args.url),
    );
    assert.ok(bridged.includes('desktop_api_request /api/v1/auth/login'));
  });
});
