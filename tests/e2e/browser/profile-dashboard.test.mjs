// The profile page (save, a photo cut to 192 × 192, its removal in the user menu, ending another
// device's session) and the home dashboard for a member and for a super administrator.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';
import { imagePixels } from '../page-pixels.mjs';

describe('profile and dashboard', () => {
  let app;
  let browser;

  before(async () => {
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });
  const closeBrowser = async () => {
    await browser?.close();
    browser = null;
  };

  async function signedIn(account, path) {
    await app.reset();
    browser = await launchBrowser();
    await browser.context.request.post(app.url + '/api/v1/auth/login', { data: account });
    await browser.page.goto(app.url + path);
    await untilPath(browser.page, path);
    return browser.page;
  }

  const db = () => app.db();

  it('saves the profile, stores a 400 × 300 photo as a 192 × 192 JPEG, removes it and ends a device', async (t) => {
    t.after(closeBrowser);
    // Another session of the same account, to end from here.
    await app.reset();
    await app.signIn(ACCOUNTS.member);
    browser = await launchBrowser();
    const { page, context } = browser;
    await context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
    await page.goto(app.url + '/u/0/org/0/profile');
    await untilElement(page, 'app-profile [data-panel="personal"] input[name="fullName"]');

    await page.fill('input[name="fullName"]', 'Ana Maria Souza');
    await page.fill('input[name="phone"]', ' 11 98888-7777 ');
    await page.fill('input[name="roleTitle"]', 'Gerente');
    await page.click('app-profile button[type="submit"]');
    await untilElement(page, 'app-profile .saved');
    const saved = await until(async () => {
      const log = await app.requests();
      return log.find((r) => r.method === 'POST' && r.path === '/api/v1/settings/user');
    });
    assert.equal(saved.body.value.fullName, 'Ana Maria Souza');
    const patch = (await app.requests()).find(
      (r) => r.method === 'PATCH' && r.path === '/api/v1/users/profile',
    );
    assert.deepEqual(patch.body, {
      first_name: 'Ana',
      last_name: 'Maria Souza',
      phone: '11 98888-7777',
      avatar_url: null,
    });

    // A 400 × 300 picture: left band red, the middle square green.
    const png = await page.evaluate(async () => {
      const canvas = document.createElement('canvas');
      canvas.width = 400;
      canvas.height = 300;
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = '#ff0000';
      ctx.fillRect(0, 0, 400, 300);
      ctx.fillStyle = '#00c000';
      ctx.fillRect(50, 0, 300, 300);
      return canvas.toDataURL('image/png').split(',')[1];
    });
    await page.setInputFiles('app-profile input[type="file"]', {
      name: 'foto.png',
      mimeType: 'image/png',
      buffer: Buffer.from(png, 'base64'),
    });
    await until(async () => (await page.locator('app-user-menu .avatar img').count()) > 0, {
      message: 'the menu picture',
    });
    const stored = await until(
      async () =>
        (await db()).userSettings?.find((s) => s.key === 'user_profile')?.value?.avatar_url,
      {
        message: 'the stored photo',
      },
    );
    assert.match(stored, /^data:image\/jpeg;base64,/);
    const photo = await page.evaluate(imagePixels, [stored, [[2, 2]]]);
    assert.deepEqual([photo.width, photo.height], [192, 192]);
    const [corner] = photo.at;
    assert.ok(corner[0] < 40 && corner[1] > 150, `the corner is green: ${corner}`);

    await page.click('app-profile .photo .link');
    await until(async () => (await page.locator('app-user-menu .avatar img').count()) === 0, {
      message: 'initials in the menu',
    });
    assert.equal((await page.textContent('app-user-menu .avatar')).trim(), 'AS');
    await until(
      async () =>
        (await db()).userSettings?.find((s) => s.key === 'user_profile')?.value?.avatar_url ===
        null,
      {
        message: 'the removal stored',
      },
    );

    await page.click('app-profile .tab[data-tab="devices"]');
    await untilElement(page, 'app-profile-devices .row.current');
    const others = page.locator('app-profile-devices .row:not(.current) button.end');
    const before = await others.count();
    assert.equal(before, 2);
    assert.equal(
      await page.locator('app-profile-devices .row.current button.end').isDisabled(),
      true,
    );
    await page.locator('app-profile-devices .row:has-text("Celular da Ana") button.end').click();
    await until(async () => (await others.count()) === before - 1, { message: 'one device fewer' });
    const deleted = (await app.requests()).find(
      (r) => r.method === 'DELETE' && r.path.startsWith('/api/v1/auth/devices/'),
    );
    assert.equal(deleted.path, '/api/v1/auth/devices/dev-celular-ana');
  });

  it('after a failed read of the stored profile changes no photo, and after a retry keeps the stored fields', async (t) => {
    t.after(closeBrowser);
    await app.reset();
    browser = await launchBrowser();
    const { page, context } = browser;
    await context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
    const stored = { fullName: 'Ana Maria Souza', roleTitle: 'Gerente', bio: 'Bio guardada' };
    const { tokens } = await app.signIn(ACCOUNTS.member);
    await fetch(app.url + '/api/v1/settings/user', {
      method: 'POST',
      headers: {
        'Content-Type': 'application/json',
        Authorization: `Bearer ${tokens.access_token}`,
      },
      body: JSON.stringify({ key: 'user_profile', module_name: 'profile', value: stored }),
    });
    await app.fail({ method: 'GET', path: '/api/v1/settings/user', status: 500 });
    await page.goto(app.url + '/u/0/org/0/profile');
    const retry = page.locator('app-profile .load-failed button');
    await until(() => retry.count(), { message: 'retry offered' });
    assert.equal(await page.locator('app-profile input[type="file"]').isDisabled(), true);
    assert.equal(await page.locator('app-profile button[type="submit"]').isDisabled(), true);

    await retry.click();
    await until(async () => (await page.inputValue('input[name="roleTitle"]')) === 'Gerente', {
      message: 'stored profile read',
    });
    await page.setInputFiles('app-profile input[type="file"]', {
      name: 'foto.png',
      mimeType: 'image/png',
      buffer: Buffer.from(
        'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==',
        'base64',
      ),
    });
    const photoSave = await until(async () =>
      (await app.requests()).find(
        (r) =>
          r.method === 'POST' &&
          r.path === '/api/v1/settings/user' &&
          typeof r.body?.value?.avatar_url === 'string',
      ),
    );
    const { avatar_url, fullName, roleTitle, bio } = photoSave.body.value;
    assert.match(avatar_url, /^data:image\/jpeg;base64,/);
    assert.deepEqual({ fullName, roleTitle, bio }, stored);
  });

  it('lines up the fields of a profile row and draws its actions as the kit buttons', async (t) => {
    t.after(closeBrowser);
    const page = await signedIn(ACCOUNTS.member, '/u/0/org/0/profile');
    await untilElement(page, 'app-profile input[name=displayName]');
    const tops = (names) =>
      page.evaluate(
        (list) =>
          list.map((n) =>
            Math.round(document.querySelector(`input[name=${n}]`).getBoundingClientRect().top),
          ),
        names,
      );
    // A caption on two lines ("Nome de exibição (como deseja ser chamado)") moves no input.
    await page.setViewportSize({ width: 1280, height: 850 });
    const [full, display] = await tops(['fullName', 'displayName']);
    assert.equal(display, full);
    await page.click('app-profile .tab[data-tab="security"]');
    await untilElement(page, 'input[name=newPassword]');
    const [current, next] = await tops(['currentPassword', 'newPassword']);
    assert.equal(current, next);

    // Unstyled native buttons have no padding of their own and the engine's grey face.
    const looks = (selector) =>
      page.$$eval(selector, (els) =>
        els.map((el) => ({
          text: el.textContent.trim(),
          kit: el.classList.contains('secondary-button'),
          padding: parseFloat(getComputedStyle(el).paddingLeft),
        })),
      );
    await page.click('app-profile .tab[data-tab="danger"]');
    await untilElement(page, 'app-profile .card.row button');
    await page.click('app-profile .tab[data-tab="personal"]');
    await untilElement(page, 'app-profile .photo label');
    const photo = await looks('app-profile .photo label');
    await page.click('app-profile .tab[data-tab="danger"]');
    await untilElement(page, 'app-profile .card.row button');
    const danger = await looks('app-profile .card.row button');
    await page.click('app-profile .tab[data-tab="devices"]');
    await untilElement(page, 'app-profile .refresh');
    const refresh = await looks('app-profile .refresh');
    for (const button of [...photo, ...danger, ...refresh]) {
      assert.ok(button.kit && button.padding >= 10, `${button.text}: ${JSON.stringify(button)}`);
    }
    assert.deepEqual(
      danger.map((b) => b.text),
      ['Exportar JSON', 'Desativar conta', 'Solicitar exclusão'],
    );
  });

  it('greets a member on the overview, who cannot open the intelligent view', async (t) => {
    t.after(closeBrowser);
    const page = await signedIn(ACCOUNTS.member, '/u/0/org/0/dashboard?dashboard=inteligente');
    await untilElement(page, 'app-dashboard[data-dashboard="inicial"] app-welcome-line');
    assert.match(await page.textContent('app-welcome-line h1'), /Olá, Ana\./);
    await until(
      async () => /\d\d:\d\d:\d\d/.test(await page.textContent('app-welcome-line .time')),
      { message: 'the clock' },
    );
    assert.equal(await page.locator('app-dashboard .modes button').count(), 1);
    assert.equal(await page.locator('app-structure-card').count(), 3);
    assert.equal(await page.locator('app-dashboard .no-org').count(), 0);
  });

  it('lets a super administrator pick an outcome in the intelligent view', async (t) => {
    t.after(closeBrowser);
    const page = await signedIn(ACCOUNTS.admin, '/u/0/org/0/dashboard?dashboard=inteligente');
    await untilElement(page, 'app-dashboard[data-dashboard="inteligente"] app-solution-engine');
    assert.match(await page.textContent('app-dashboard .watermark'), /Demonstração/);
    await page.click('app-solution-engine .pick[data-key="automation"]');
    await until(
      async () =>
        (await page.getAttribute('app-solution-engine', 'data-solution')) === 'automation',
    );
    assert.equal(
      (await page.textContent('app-solution-engine .score .value')).replace(/\s+/g, ''),
      '31h',
    );
    const signal = await page.evaluate(() =>
      document.documentElement.style.getPropertyValue('--signal'),
    );
    assert.equal(signal, '#eca9c5');
    await page.click('app-analytics-section .periods button:has-text("Hoje")');
    assert.match(await page.getAttribute('app-analytics-section path.line', 'd'), /^M 0\.0 /);
    await page.click('app-analytics-section .cta');
    await untilElement(page, 'app-movement-modal [role="dialog"]');
  });
});
