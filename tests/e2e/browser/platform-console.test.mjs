// The super administrators' console, signed in as root: settings, governance lists and the
// template catalog. One browser for the whole file; each scenario starts from the seed data.
import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';
import { desktopSession } from '../fake-control.mjs';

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
  const sent = async (method, path) =>
    (await app.requests()).filter((r) => r.method === method && r.path === path);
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
    await until(
      async () => !(await page.locator('app-console-general button[type=submit]').isDisabled()),
      { message: 'settings loaded' },
    );
    await page.fill('app-console-general input[name=platform_name]', 'Aurora Cloud');
    await page.selectOption('app-console-general select[name=environment]', 'beta');
    await page.check('app-console-general input[value=auto]');
    await page.click('app-console-general button[type=submit]');
    await until(() => hasText('Configurações globais salvas.'), { message: 'saved toast' });
    await page.reload();
    await until(
      async () =>
        (await page.inputValue('app-console-general input[name=platform_name]')) === 'Aurora Cloud',
      { message: 'name kept' },
    );
    assert.equal(await page.inputValue('app-console-general select[name=environment]'), 'beta');
    assert.equal(await page.isChecked('app-console-general input[value=auto]'), true);

    await open('/platform/navigation', 'app-console-navigation');
    await page.getByRole('button', { name: 'Adicionar grupo de navegação' }).click();
    await page.fill('#nav-group-0-label', 'Minha loja');
    await page.getByRole('button', { name: 'Adicionar item' }).click();
    await page.fill('#nav-item-0-0-label', 'Vitrine');
    await page.fill('#nav-item-0-0-route', '/dashboard');
    await page.getByRole('button', { name: 'Salvar Navegação' }).click();
    await until(() => hasText('Configurações de navegação atualizadas com sucesso.'), {
      message: 'menu saved',
    });
    await page.goto(app.url + '/');
    await untilPath(page, '/u/0/org/0/dashboard');
    // The collapsed sidebar names its links by their accessible labels only.
    await until(() => page.locator('app-main-navigation a[aria-label="Vitrine"]').count(), {
      message: 'custom item in the frame',
    });
  });

  it('saves SMTP without a password unless one is typed, and never shows the stored one', async () => {
    await open('/platform/email', 'app-console-email input[name=smtp_host]');
    await until(
      async () =>
        (await page.inputValue('app-console-email input[name=smtp_host]')) ===
        'smtp.quorvanta.test',
      { message: 'smtp read' },
    );
    assert.equal(await page.inputValue('app-console-email input[name=smtp_password]'), '');
    await page.fill('app-console-email input[name=smtp_port]', 'abc');
    await page.click('app-console-email button[type=submit]');
    await until(() => hasText('Provedor de e-mail salvo.'), { message: 'provider saved' });
    const [put] = await sent('PUT', '/api/v1/settings/platform/smtp');
    assert.equal(put.body.port, 587);
    assert.equal('password' in put.body, false);
    assert.equal((await sent('PUT', '/api/v1/settings/platform/mail-transport')).length, 1);
    const db = await app.db();
    assert.equal(db.mail.smtp.password, 'stored-secret');

    await page.fill('app-console-email input[name=test_to]', 'ops@quorvanta.test');
    await page.getByRole('button', { name: 'Enviar teste' }).click();
    await until(() => hasText('E-mail de teste enviado.'), { message: 'test sent' });
  });

  it('after a failed SMTP read keeps the provider save off: nothing is sent over the stored values', async () => {
    await app.fail({ method: 'GET', path: '/api/v1/settings/platform/smtp', status: 500 });
    await open('/platform/email', 'app-console-email input[name=smtp_host]');
    await until(() => hasText('Não foi possível carregar as configurações de e-mail.'), {
      message: 'read failure shown',
    });
    const save = page.locator('app-console-email button[type=submit]');
    assert.equal(await save.isDisabled(), true);
    await page.press('app-console-email input[name=smtp_host]', 'Enter');
    await save.click({ force: true });
    assert.equal((await sent('PUT', '/api/v1/settings/platform/smtp')).length, 0);
    assert.equal((await sent('PUT', '/api/v1/settings/platform/mail-transport')).length, 0);
    const db = await app.db();
    assert.equal(db.mail.smtp.host, 'smtp.quorvanta.test');
  });

  it('with the stored menu unread, "Salvar Navegação" stays off and the menu is never blanked', async () => {
    const { tokens } = await app.signIn(ACCOUNTS.admin);
    const stored = { groups: [{ label: 'Loja', items: [] }] };
    const res = await fetch(app.url + '/api/v1/settings/platform', {
      method: 'POST',
      headers: {
        'Content-Type': 'application/json',
        Authorization: `Bearer ${tokens.access_token}`,
        'X-Auth-Mode': 'bearer',
      },
      body: JSON.stringify({ key: 'navigation_menu', module_name: 'system', value: stored }),
    });
    assert.ok(res.ok);
    await app.fail({ method: 'GET', path: '/api/v1/settings/platform', status: 500, times: 0 });
    await open('/platform/navigation', 'app-console-navigation');
    await until(() => hasText('Não foi possível carregar o menu salvo'), {
      message: 'read failure shown',
    });
    const save = page.getByRole('button', { name: 'Salvar Navegação' });
    assert.equal(await save.isDisabled(), true);
    await save.click({ force: true });

    await app.control('DELETE', '/__control/failures');
    await page.click('app-console-navigation button:has-text("Tentar novamente")');
    await until(async () => (await page.inputValue('#nav-group-0-label')) === 'Loja', {
      message: 'stored menu read',
    });
    await page.fill('#nav-group-0-label', 'Loja central');
    await save.click();
    await until(() => hasText('Configurações de navegação atualizadas com sucesso.'), {
      message: 'menu saved',
    });
    // The one save is the one made after the menu was read.
    const saves = (await sent('POST', '/api/v1/settings/platform')).filter(
      (r) => r.body?.key === 'navigation_menu',
    );
    assert.deepEqual(
      saves.map((r) => r.body.value),
      [stored, { groups: [{ label: 'Loja central', items: [] }] }],
    );
  });

  const rows = (panel) => page.locator(`${panel} tr.data-row`);
  async function rowAction(panel, rowText, entry) {
    await rows(panel).filter({ hasText: rowText }).locator('.user-menu__trigger').click();
    await page.locator('.user-menu__panel [role=menuitem]', { hasText: entry }).click();
  }
  const dialogButton = (name) => page.locator('[role=dialog] button', { hasText: name });

  it('searches and pages the users, suspends one, is refused its deletion and sends an invitation', async () => {
    await open('/platform/users', 'app-console-users tr.data-row');
    await until(
      async () => (await text('app-console-users .data-toolbar__summary')).includes('21'),
      { message: 'total 21' },
    );
    assert.equal(await rows('app-console-users').count(), 10);
    await page.locator('app-console-users app-pagination button', { hasText: '3' }).click();
    await until(async () => (await rows('app-console-users').count()) === 1, {
      message: 'third page',
    });
    assert.ok(
      (await page.locator('app-console-users app-pagination button:has-text("4")').count()) === 0,
    );

    await page.fill('app-console-users input[name=user_search]', 'bruno');
    await until(
      async () =>
        (await rows('app-console-users').count()) === 1 &&
        (await hasText('Bruno Alves', 'app-console-users tr.data-row')),
      { message: 'search' },
    );
    const searches = (await sent('GET', '/api/v1/users')).map((r) => r.query);
    assert.deepEqual(searches.at(-1), { page: '1', limit: '10', search: 'bruno' });
    // Bruno's avatar comes from the API, read through the HTTP client.
    await until(
      async () =>
        (
          (await page.getAttribute('app-console-users tr.data-row .console-avatar img', 'src')) ??
          ''
        ).startsWith('blob:'),
      { message: 'avatar' },
    );

    await rowAction('app-console-users', 'Bruno', 'Suspender conta');
    await dialogButton('Confirmar ação').click();
    await until(() => hasText('Ação de usuário concluída.'), { message: 'suspended' });
    await until(() => hasText('Suspenso', 'app-console-users tr.data-row'), {
      message: 'status shown',
    });

    await rowAction('app-console-users', 'Bruno', 'Excluir conta');
    await until(() => hasText('usuário suspenso', '[role=dialog]'), { message: 'delete phrase' });
    await dialogButton('Confirmar ação').click();
    await until(
      () =>
        hasText('Não é possível excluir este usuário pois ele está com status inativo/suspenso.'),
      { message: 'refusal' },
    );
    assert.equal(await dialogButton('Confirmar ação').count(), 1);
    await dialogButton('Cancelar').click();

    await page.getByRole('button', { name: 'Convidar usuário' }).click();
    await page.fill('input[name=invite_first_name]', 'Vera');
    await page.fill('input[name=invite_email]', 'vera@quorvanta.test');
    await dialogButton('Enviar convite').click();
    await until(() => hasText('Convite enviado. A pessoa definirá a própria senha.'), {
      message: 'invited',
    });
    const [invite] = await sent('POST', '/api/v1/users/invite');
    assert.equal(invite.headers['x-organization-id'], '10');
    assert.deepEqual(invite.body, {
      first_name: 'Vera',
      last_name: '',
      email: 'vera@quorvanta.test',
    });
  });

  it('refuses to work offline, reloads when back online and shows a failure instead of old rows', async () => {
    await open('/platform/users', 'app-console-users tr.data-row');
    await browser.context.setOffline(true);
    await until(() => hasText('Para proteger dados pessoais', 'app-console-users'), {
      message: 'offline note',
    });
    const before = (await sent('GET', '/api/v1/users')).length;
    assert.equal(
      await page.locator('app-console-users input[name=user_search]').isDisabled(),
      true,
    );
    assert.equal(await page.getByRole('button', { name: 'Atualizar' }).isDisabled(), true);
    await browser.context.setOffline(false);
    await until(async () => (await sent('GET', '/api/v1/users')).length === before + 1, {
      message: 'reload when online',
    });

    await until(async () => (await rows('app-console-users').count()) === 10, {
      message: 'rows back',
    });
    await app.fail({ method: 'GET', path: '/api/v1/users', status: 500 });
    await page.getByRole('button', { name: 'Atualizar' }).click();
    await until(() => hasText('Usuários indisponíveis', 'app-console-users'), {
      message: 'error block',
    });
    assert.equal(await rows('app-console-users').count(), 0);
    await page.getByRole('button', { name: 'Tentar novamente' }).click();
    await until(async () => (await rows('app-console-users').count()) === 10, { message: 'retry' });
  });

  it('switches a module off and keeps the reserved one', async () => {
    await open('/platform/modules', 'app-console-modules tr.data-row');
    await rows('app-console-modules')
      .filter({ hasText: 'Vendas' })
      .locator('.user-menu__trigger')
      .click();
    assert.equal(
      await page
        .locator('.user-menu__panel [role=menuitem]', { hasText: 'Reservado ao ROOT' })
        .isDisabled(),
      true,
    );
    await page.keyboard.press('Escape');
    await page.mouse.click(5, 5);
    await rowAction('app-console-modules', 'Fornecedores', 'Desativar módulo');
    await dialogButton('Confirmar').click();
    await until(() => hasText('Módulo desativado.'), { message: 'module off' });
    const [put] = await sent('PUT', '/api/v1/modules/suppliers/status');
    assert.deepEqual(put.body, { status: 'inactive' });
  });

  it('views a feedback with its screenshot, then answers it', async () => {
    await open('/platform/feedbacks', 'app-console-feedbacks tr.data-row');
    // Beside its two selects the search keeps room for what is typed (at 1280 px).
    const search = await page.locator('input[name=feedback_search]').boundingBox();
    assert.ok(search.width >= 240, `search width ${search.width}`);
    await page.selectOption('app-console-feedbacks select[name=feedback_status]', 'reviewing');
    await until(async () => (await rows('app-console-feedbacks').count()) === 1, {
      message: 'status filter',
    });
    const lists = await sent('GET', '/api/v1/platform/feedbacks');
    assert.deepEqual(lists.at(-1).query, { page: '1', limit: '10', status: 'reviewing' });
    await rowAction('app-console-feedbacks', 'Paula', 'Ver feedback');
    await untilElement(page, '[role=dialog] app-image-pan-viewer img');
    await until(
      async () => (await page.locator('[role=dialog] .pan-viewer__readout').innerText()) === 'Auto',
      { message: 'fitted' },
    );
    await page.getByRole('button', { name: 'Aumentar zoom' }).click();
    await until(
      async () => (await page.locator('[role=dialog] .pan-viewer__readout').innerText()) === '125%',
      { message: 'zoomed in' },
    );
    await dialogButton('Editar e responder').click();
    await page.selectOption('select[name=feedback_editor_status]', 'resolved');
    await page.fill(
      'textarea[name=feedback_editor_response]',
      '  Use a importação de clientes em Clientes › Importar.  ',
    );
    await dialogButton('Salvar alterações').click();
    await until(() => hasText('Feedback atualizado.'), { message: 'answered' });
    const [put] = await sent('PUT', '/api/v1/platform/feedbacks/3');
    assert.equal(put.body.admin_response, 'Use a importação de clientes em Clientes › Importar.');
    assert.equal(put.body.status, 'resolved');
    const db = await app.db();
    assert.equal(db.feedbacks.find((f) => f.id === 3).response_unread, true);
  });

  it("in desktop mode, acting as a user stores that user's tokens and reloads the application", async () => {
    const { tokens } = await app.signIn(ACCOUNTS.admin);
    const desktop = await launchBrowser({
      desktop: true,
      storage: desktopSession(tokens),
    });
    try {
      const tab = desktop.page;
      await tab.goto(app.url + '/platform/users');
      await untilElement(tab, 'app-console-users tr.data-row');
      await tab.fill('app-console-users input[name=user_search]', 'bruno');
      await until(async () => (await tab.locator('app-console-users tr.data-row').count()) === 1, {
        message: 'bruno',
      });
      await tab.locator('app-console-users tr.data-row .user-menu__trigger').click();
      await tab
        .locator('.user-menu__panel [role=menuitem]', { hasText: 'Acessar como usuário' })
        .click();
      await tab.locator('[role=dialog] button', { hasText: 'Confirmar ação' }).click();
      await untilPath(tab, /^\/(u\/0\/org\/0\/dashboard|auth\/.*|workspaces.*)?$/, {
        timeout: 15_000,
      });
      const stored = await tab.evaluate(() =>
        localStorage.getItem('quorvanta.desktop_access_token'),
      );
      assert.notEqual(stored, tokens.access_token);
      const me = await (
        await fetch(app.url + '/api/v1/auth/me', { headers: { Authorization: `Bearer ${stored}` } })
      ).json();
      assert.equal(me.email, 'bruno.alves@quorvanta.test');
    } finally {
      await desktop.close();
    }
  });

  it('creates a business type and a model, refusing a repeated section key first', async () => {
    await open('/platform/models', 'app-console-templates tr.data-row');
    await page
      .locator('app-console-templates .catalog-switch button', { hasText: 'Tipos de atuação' })
      .click();
    await page
      .locator('app-console-templates .catalog-empty, app-console-templates .type-card')
      .first()
      .waitFor();
    await page.getByRole('button', { name: 'Novo tipo' }).click();
    await page.fill('input[name=type_code]', 'services');
    await page.fill('input[name=type_name]', 'Serviços');
    await dialogButton('Salvar tipo').click();
    await until(() => hasText('Tipo de atuação salvo.'), { message: 'type saved' });
    await until(() => hasText('Serviços', 'app-console-templates .type-card'), {
      message: 'type card',
    });

    await page
      .locator('app-console-templates .catalog-switch button', { hasText: 'Modelos' })
      .click();
    await page.getByRole('button', { name: 'Novo modelo' }).first().click();
    await page.selectOption('select[name=business_type_id]', { label: 'Serviços' });
    await page.selectOption('select[name=domain_key]', 'catalog');
    await page.fill('input[name=code]', 'service-order');
    await page.fill('input[name=name]', 'Ordem de serviço');
    await dialogButton('Adicionar seção').click();
    await dialogButton('Adicionar seção').click();
    await page.fill('input[name=sectionKey1]', 'Section_1');
    await dialogButton('Salvar modelo').click();
    await until(() => hasText('Cada seção precisa de nome e chave única.'), {
      message: 'repeated key refused',
    });
    await page.fill('input[name=sectionKey1]', ' extra ');
    await page.locator('[role=dialog] button', { hasText: 'Adicionar campo' }).first().click();
    await page.fill('input[name=fieldKey0-0]', 'customer');
    await page.fill('input[name=fieldLabel0-0]', 'Cliente');
    await page.selectOption('select[name=fieldType0-0]', 'select');
    await page.fill('input[name=fieldOptions0-0]', 'Ativo:active, Em análise');
    await dialogButton('Salvar modelo').click();
    await until(() => hasText('Modelo salvo.'), { message: 'model saved' });
    await until(() => hasText('Ordem de serviço', 'app-console-templates tr.data-row'), {
      message: 'model row',
    });
    const [post] = await sent('POST', '/api/v1/template-admin/models');
    assert.equal(post.body.business_type_id, 3);
    assert.equal(post.body.domain_key, 'catalog');
    assert.deepEqual(
      post.body.definition.sections.map((x) => x.key),
      ['section_1', 'extra'],
    );
    assert.deepEqual(post.body.definition.sections[0].fields[0].options, [
      { label: 'Ativo', value: 'active' },
      { label: 'Em análise', value: 'em_an_lise' },
    ]);
  });
});
