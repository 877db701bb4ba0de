import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { EXPIRED_TOKENS } from '../../fake-api/resources/auth.mjs';
import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

describe('sign-up and password recovery pages', () => {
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

  async function open(path) {
    browser = await launchBrowser();
    await browser.page.goto(app.url + path);
    return browser.page;
  }

  async function closeBrowser() {
    await browser?.close();
    browser = null;
  }

  const db = () => app.db();
  const statusText = (page) => page.locator('.form-status').textContent({ timeout: 5000 });

  it('signs up with a pasted phone number and shows the check-your-e-mail card', async (t) => {
    t.after(closeBrowser);
    const page = await open('/auth/register');
    await untilElement(page, 'app-register form');
    const names = page.locator('app-register app-text-field input');
    await names.nth(0).pressSequentially('maria clara');
    await names.nth(1).pressSequentially('dos santos');
    await names.nth(2).fill('  maria@quorvanta.test ');
    await page.fill('app-phone-field input[type=tel]', '+55 (21) 99876-5432');
    await page.fill('app-register app-password-field input', 'Nova#Senha1');
    await page.click('app-register app-checkbox input');
    assert.equal(await names.nth(0).inputValue(), 'Maria Clara');
    await page.click('app-register button[type=submit]');
    await untilElement(page, 'app-register app-state-card');
    assert.equal(await page.locator('app-state-card h2').textContent(), 'Verifique seu e-mail');

    const user = (await db()).users.find((u) => u.email === 'maria@quorvanta.test');
    assert.deepEqual(
      [user.first_name, user.last_name, user.phone],
      ['Maria Clara', 'Dos Santos', '+55 (21) 99876-5432'],
    );

    // The same address again: the page says so and keeps what was typed.
    await page.goto(app.url + '/auth/register');
    await untilElement(page, 'app-register form');
    await names.nth(0).fill('Maria');
    await names.nth(1).fill('Santos');
    await names.nth(2).fill('maria@quorvanta.test');
    await page.fill('app-register app-password-field input', 'Nova#Senha1');
    await page.click('app-register app-checkbox input');
    await page.click('app-register button[type=submit]');
    await until(async () => (await statusText(page)).includes('já está cadastrado'));
    assert.equal(await names.nth(2).inputValue(), 'maria@quorvanta.test');
  });

  it('recovers and resets the password, then signs in with the new one', async (t) => {
    t.after(closeBrowser);
    const page = await open('/auth/forgot-password');
    await untilElement(page, 'app-forgot-password form');
    await page.fill('app-forgot-password input', ACCOUNTS.member.email);
    await page.click('app-forgot-password button[type=submit]');
    await untilElement(page, 'app-forgot-password app-state-card');

    const mail = await until(async () => (await db()).outbox.find((m) => m.kind === 'reset'));
    assert.equal(mail.to, ACCOUNTS.member.email);
    await page.goto(`${app.url}/auth/reset-password?token=${mail.token}`);
    await untilElement(page, 'app-reset-password form');
    const fields = page.locator('app-reset-password app-password-field input');
    await fields.nth(0).fill('Outra#Senha9');
    await fields.nth(1).fill('Outra#Senha8');
    await page.click('app-reset-password button[type=submit]');
    await until(async () => (await statusText(page)).includes('As senhas não coincidem'));
    await fields.nth(1).fill('Outra#Senha9');
    await page.click('app-reset-password button[type=submit]');
    await untilElement(page, 'app-reset-password app-state-card');
    await page.click('app-state-card a');
    await untilPath(page, '/auth/login');

    await untilElement(page, 'app-login form');
    await page.fill('app-login app-text-field input', ACCOUNTS.member.email);
    await page.fill('app-login app-password-field input', 'Outra#Senha9');
    await page.click('app-login button[type=submit]');
    await untilPath(page, '/u/0/org/0/dashboard');
  });

  it('an address with no account gets the same card', async (t) => {
    t.after(closeBrowser);
    const page = await open('/auth/forgot-password');
    await untilElement(page, 'app-forgot-password form');
    await page.fill('app-forgot-password input', 'ninguem@quorvanta.test');
    await page.click('app-forgot-password button[type=submit]');
    await untilElement(page, 'app-forgot-password app-state-card');
    assert.equal((await db()).outbox.length, 0);
  });

  it('an expired reset link is refused with the page message and the form kept', async (t) => {
    t.after(closeBrowser);
    const page = await open(`/auth/reset-password?token=${EXPIRED_TOKENS.reset}`);
    await untilElement(page, 'app-reset-password form');
    const fields = page.locator('app-reset-password app-password-field input');
    await fields.nth(0).fill('Outra#Senha9');
    await fields.nth(1).fill('Outra#Senha9');
    await page.click('app-reset-password button[type=submit]');
    await until(async () => (await statusText(page)).includes('Requisição inválida'));
    assert.equal(await fields.nth(0).inputValue(), 'Outra#Senha9');
  });

  it('a reset link without a token shows the invalid-link card', async (t) => {
    t.after(closeBrowser);
    const page = await open('/auth/reset-password');
    await untilElement(page, 'app-reset-password app-state-card');
    assert.equal(await page.locator('app-reset-password form').count(), 0);
    assert.equal(await page.locator('app-state-card h2').textContent(), 'Link inválido');
  });

  it('an invitation is accepted, and an expired one refused', async (t) => {
    t.after(closeBrowser);
    const page = await open('/auth/accept-invite?token=convite-valido');
    await untilPath(page, '/auth/invite/accept?token=convite-valido');
    await untilElement(page, 'app-accept-invite form');
    const fields = page.locator('app-accept-invite app-password-field input');
    await fields.nth(0).fill('Convite#2026');
    await fields.nth(1).fill('Convite#2026');
    await page.click('app-accept-invite button[type=submit]');
    await untilPath(page, '/auth/login');
    assert.ok((await db()).users.some((u) => u.email === 'novo@quorvanta.test'));

    await page.goto(`${app.url}/auth/invite/accept?token=${EXPIRED_TOKENS.invitation}`);
    await untilElement(page, 'app-accept-invite form');
    await fields.nth(0).fill('Convite#2026');
    await fields.nth(1).fill('Convite#2026');
    await page.click('app-accept-invite button[type=submit]');
    await until(async () => (await statusText(page)).includes('Requisição inválida'));
  });

  it('verifies the e-mail of a new account', async (t) => {
    t.after(closeBrowser);
    const page = await open('/auth/register');
    await untilElement(page, 'app-register form');
    const fields = page.locator('app-register app-text-field input');
    await fields.nth(0).fill('Caio');
    await fields.nth(1).fill('Prado');
    await fields.nth(2).fill('caio@quorvanta.test');
    await page.fill('app-register app-password-field input', 'Caio#Senha1');
    await page.click('app-register app-checkbox input');
    await page.click('app-register button[type=submit]');
    await untilElement(page, 'app-register app-state-card');
    const mail = await until(async () => (await db()).outbox.find((m) => m.kind === 'verify'));

    await page.goto(`${app.url}/auth/verify-email?token=${mail.token}`);
    await until(
      async () =>
        (await page.locator('app-verify-email app-state-card h2').textContent()) === 'Tudo certo!',
    );
    await page.goto(`${app.url}/auth/verify-email?token=${mail.token}`);
    await until(
      async () =>
        (await page.locator('app-verify-email app-state-card h2').textContent()) ===
        'Não foi possível verificar',
    );
  });
});
