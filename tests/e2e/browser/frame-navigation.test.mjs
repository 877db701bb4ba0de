import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

describe('the signed-in frame', () => {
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

  async function closeBrowser() {
    await browser?.close();
    browser = null;
  }

  const attribute = (page, selector, name) => page.locator(selector).first().getAttribute(name);
  const sideWidth = (page) =>
    page.evaluate(() =>
      Math.round(document.querySelector('app-shell .side').getBoundingClientRect().width),
    );

  async function signInThroughForm(page, { email, password }) {
    await page.goto(app.url + '/auth/login');
    await untilElement(page, 'app-login [formcontrolname="email"] input');
    await page.fill('app-login [formcontrolname="email"] input', email);
    await page.fill('app-login [formcontrolname="password"] input', password);
    await page.click('app-login button[type="submit"]');
    await untilPath(page, '/u/0/org/0/dashboard');
    await untilElement(page, 'app-shell app-main-navigation a.item');
  }

  it('moves through the menu, keeps theme, language and sidebar across a reload, and signs out', async (t) => {
    t.after(closeBrowser);
    browser = await launchBrowser();
    const { page } = browser;
    await signInThroughForm(page, ACCOUNTS.member);

    for (const [label, path, element] of [
      ['Clientes', '/u/0/org/0/customers', 'app-customers'],
      ['Armazenamento', '/u/0/org/0/storage', 'app-storage'],
      ['Dashboard', '/u/0/org/0/dashboard', 'app-dashboard'],
    ]) {
      await page.click(`app-main-navigation a.item[aria-label="${label}"]`);
      await untilPath(page, path);
      await untilElement(page, `app-shell #conteudo-principal ${element}`);
      await until(
        async () =>
          (await attribute(page, `a.item[aria-label="${label}"]`, 'class')).includes('active'),
        { message: `${label} active` },
      );
    }

    // Compact at first; the top bar's button expands it and B (outside any field) collapses it again.
    assert.equal(await sideWidth(page), 78);
    await page.click('app-topbar .desktop-only');
    await until(async () => (await sideWidth(page)) === 250, { message: 'expanded sidebar' });
    await page.keyboard.press('b');
    await until(async () => (await sideWidth(page)) === 78, { message: 'compact sidebar' });
    await page.click('app-topbar .desktop-only');
    await until(async () => (await sideWidth(page)) === 250, { message: 'expanded again' });

    await page.click('app-user-menu .card');
    await page.click('app-user-menu .dropdown button[aria-checked]:has-text("Tema escuro")');
    await until(() => page.evaluate(() => document.documentElement.dataset.theme === 'dark'), {
      message: 'dark theme',
    });

    await page.click('app-topbar .language-button');
    await page.click('app-topbar .language-menu button:has-text("English")');
    await until(
      async () => (await page.textContent('app-topbar .context small')) === 'GLOBAL ENVIRONMENT',
      { message: 'English top bar' },
    );

    await page.reload();
    await untilElement(page, 'app-shell app-main-navigation a.item');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'dark');
    assert.equal(await page.textContent('app-topbar .context small'), 'GLOBAL ENVIRONMENT');
    assert.equal(await page.textContent('app-topbar .language-button .code'), 'EN');
    assert.equal(await sideWidth(page), 250);

    await page.click('app-user-menu .card');
    await page.click('app-user-menu .dropdown .danger');
    await untilPath(page, '/auth/login');
    const logout = (await app.requests()).filter(
      (r) => r.method === 'POST' && r.path === '/api/v1/auth/logout',
    );
    assert.equal(logout.length, 1);
    await page.reload();
    await untilElement(page, 'app-login');
    assert.equal(new URL(page.url()).pathname, '/auth/login');
    assert.deepEqual(browser.errors, []);
  });

  it('a menu stored in the platform setting is shown to members, and its unknown route ends on the not-found page', async (t) => {
    t.after(closeBrowser);
    const root = await app.signIn(ACCOUNTS.admin);
    const menu = {
      groups: [
        {
          label: 'EXPERIMENTOS',
          items: [
            {
              id: 'crm',
              label: 'Relacionamento',
              route: '{base}/coming-soon',
              icon: 'relationship',
            },
            { id: 'lost', label: 'Perdido', route: '//elsewhere.example/lost', icon: 'flag' },
          ],
        },
      ],
    };
    const saved = await fetch(app.url + '/api/v1/settings/platform', {
      method: 'POST',
      headers: {
        'Content-Type': 'application/json',
        Authorization: `Bearer ${root.tokens.access_token}`,
      },
      body: JSON.stringify({ key: 'navigation_menu', module_name: 'system', value: menu }),
    });
    assert.equal(saved.status, 200);

    browser = await launchBrowser();
    const { page } = browser;
    await browser.context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
    await page.goto(app.url + '/u/0/org/0/dashboard');
    await untilElement(page, 'app-main-navigation a.item[aria-label="Relacionamento"]');
    // The registry entries the stored menu lacks are added in a first group of their own.
    const first = await page
      .locator('app-main-navigation a.item')
      .evaluateAll((links) => links.slice(0, 2).map((a) => a.getAttribute('aria-label')));
    assert.deepEqual(first, ['Clientes', 'Fornecedores']);

    await page.click('app-main-navigation a.item[aria-label="Relacionamento"]');
    await untilPath(page, '/u/0/org/0/coming-soon/crm');
    await untilElement(page, 'app-coming-soon');

    assert.equal(
      await attribute(page, 'a.item[aria-label="Perdido"]', 'href'),
      '/elsewhere.example/lost',
    );
    await page.click('app-main-navigation a.item[aria-label="Perdido"]');
    await untilElement(page, 'app-not-found');
    assert.equal(new URL(page.url()).host, new URL(app.url).host);
  });

  it('on a narrow window the sidebar is an overlay, and widening the window closes it', async (t) => {
    t.after(closeBrowser);
    browser = await launchBrowser();
    const { page } = browser;
    await browser.context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
    await page.setViewportSize({ width: 700, height: 800 });
    await page.goto(app.url + '/u/0/org/0/dashboard');
    await untilElement(page, 'app-shell app-main-navigation a.item');
    const sideVisible = () =>
      page.evaluate(
        () => getComputedStyle(document.querySelector('app-shell .side')).visibility === 'visible',
      );

    assert.equal(await sideVisible(), false);
    await page.click('app-topbar .mobile-only');
    await untilElement(page, 'app-shell .scrim[aria-label="Fechar menu lateral"]');
    await until(sideVisible, { message: 'open overlay' });
    // Full width inside the overlay, never the compact rail.
    await until(async () => (await sideWidth(page)) === 290, { message: 'overlay width' });

    await page.setViewportSize({ width: 1000, height: 800 });
    await until(async () => (await page.locator('app-shell .scrim').count()) === 0, {
      message: 'menu closed',
    });
    await page.setViewportSize({ width: 700, height: 800 });
    await until(async () => !(await sideVisible()), { message: 'overlay stays closed' });
  });
});
