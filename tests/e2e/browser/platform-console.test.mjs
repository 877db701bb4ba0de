// The super administrators' console, signed in as root: settings, governance lists and the
// template catalog. One browser for the whole file; each scenario starts from the seed data.
import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

describe('platform console', () => {
  let app;
  let browser;
  let page;

  before(async () => {
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
    browser = await launchBrowser();
    page = browser.page;
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });
  beforeEach(async () => {
    await app.reset();
    await browser.context.clearCookies();
    await browser.context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.admin });
  });

  const text = (selector) => page.locator(selector).first().innerText();
  const hasText = (value, scope = 'body') => page.locator(scope, { hasText: value }).count();
  const sent = async (method, path) => (await app.requests()).filter((r) => r.method === method && r.path === path);
  async function open(path, ready) {
    await page.goto(app.url + path);
    await untilElement(page, ready);
  }

  it('opens sections from the overview cards, keeps general settings and shows the edited menu', async () => {
    await open('/platform/dashboard', 'app-console-hub .hub-card');
    assert.equal(await page.locator('app-console-hub .hub-card').count(), 9);
    await page.locator('app-console-hub .hub-card', { hasText: 'Tipos de atuação' }).click();
    await untilPath(page, '/platform/models');

    await open('/platform/general', 'app-console-general input[name=platform_name]');
    await until(async () => !(await page.locator('app-console-general button[type=submit]').isDisabled()), { message: 'settings loaded' });
    await page.fill('app-console-general input[name=platform_name]', 'Aurora Cloud');
    await page.selectOption('app-console-general select[name=environment]', 'beta');
    await page.check('app-console-general input[value=auto]');
    await page.click('app-console-general button[type=submit]');
    await until(() => hasText('Configurações globais salvas.'), { message: 'saved toast' });
    await page.reload();
    await until(async () => (await page.inputValue('app-console-general input[name=platform_name]')) === 'Aurora Cloud', { message: 'name kept' });
    assert.equal(await page.inputValue('app-console-general select[name=environment]'), 'beta');
    assert.equal(await page.isChecked('app-console-general input[value=auto]'), true);

    await open('/platform/navigation', 'app-console-navigation');
    await page.getByRole('button', { name: 'Adicionar grupo de navegação' }).click();
    await page.fill('#nav-group-0-label', 'Minha loja');
    await page.getByRole('button', { name: 'Adicionar item' }).click();
    await page.fill('#nav-item-0-0-label', 'Vitrine');
    await page.fill('#nav-item-0-0-route', '/dashboard');
    await page.getByRole('button', { name: 'Salvar Navegação' }).click();
    await until(() => hasText('Configurações de navegação atualizadas com sucesso.'), { message: 'menu saved' });
    await page.goto(app.url + '/');
    await untilPath(page, '/u/0/org/0/dashboard');
    // The collapsed sidebar names its links by their accessible labels only.
    await until(() => page.locator('app-main-navigation a[aria-label="Vitrine"]').count(), { message: 'custom item in the frame' });
  });

  it('saves SMTP without a password unless one is typed, and never shows the stored one', async () => {
    await open('/platform/email', 'app-console-email input[name=smtp_host]');
    await until(async () => (await page.inputValue('app-console-email input[name=smtp_host]')) === 'smtp.quorvanta.test', { message: 'smtp read' });
    assert.equal(await page.inputValue('app-console-email input[name=smtp_password]'), '');
    await page.fill('app-console-email input[name=smtp_port]', 'abc');
    await page.click('app-console-email button[type=submit]');
    await until(() => hasText('Provedor de e-mail salvo.'), { message: 'provider saved' });
    const [put] = await sent('PUT', '/api/v1/settings/platform/smtp');
    assert.equal(put.body.port, 587);
    assert.equal('password' in put.body, false);
    assert.equal((await sent('PUT', '/api/v1/settings/platform/mail-transport')).length, 1);
    const db = await (await fetch(app.url + '/__control/db')).json();
    assert.equal(db.mail.smtp.password, 'stored-secret');

    await page.fill('app-console-email input[name=test_to]', 'ops@quorvanta.test');
    await page.getByRole('button', { name: 'Enviar teste' }).click();
    await until(() => hasText('E-mail de teste enviado.'), { message: 'test sent' });
  });
});
