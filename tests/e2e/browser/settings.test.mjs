// The organization settings screen in Chromium against the fake API: identity and
// palette, a logo, an offline save sent after an organization switch, members, roles,
// modules, a control that fails and rolls back, the audit trail and the storage figures.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

// A 1x1 PNG.
const png = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==',
  'base64',
);
const shots = process.env.QV_E2E_SHOTS;

describe('organization settings', () => {
  let app;
  let browser;
  let page;

  const toast = (text) =>
    until(() => page.locator('app-toast-container', { hasText: text }).count(), {
      message: `toast ${text}`,
    });
  const writes = async (path) =>
    (await app.requests()).filter((r) => r.method !== 'GET' && r.path === path);
  const openTab = async (path, ready) => {
    await page.goto(`${app.url}/u/0/org/0/settings/${path}`);
    await untilElement(page, ready);
  };
  const shot = async (name) => {
    if (!shots) return;
    for (const theme of ['light', 'dark']) {
      await page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), theme);
      await page.screenshot({
        path: `${shots}/${name}-${theme}.png`,
        fullPage: true,
      });
    }
    await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
  };

  before(async () => {
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
    browser = await launchBrowser();
    page = browser.page;
    await browser.context.request.post(app.url + '/api/v1/auth/login', {
      data: ACCOUNTS.member,
    });
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  it('edits identity and palette: two PUTs with the header, the palette applied, the picker renamed', async () => {
    await openTab('general', 'input[name="orgName"]');
    await until(async () => (await page.inputValue('input[name="city"]')) === 'Recife', {
      message: 'server profile',
    });
    await shot('settings-general');
    await page.fill('input[name="orgName"]', 'Padaria Aurora Centro');
    await page.click('.pill[title="Clique para escolher a paleta de cores ativa"]');
    await page.click('.option:has-text("Oceano & Sky")');
    await page.click('button[type="submit"]');
    await toast('Identidade e dados da organização salvos com sucesso!');

    const [profile] = await writes('/api/v1/settings/organization/profile');
    const [name] = await writes('/api/v1/organizations/current');
    assert.equal(profile.headers['x-organization-id'], '10');
    assert.equal(name.headers['x-organization-id'], '10');
    assert.equal(profile.body.activePaletteId, 'ocean');
    assert.deepEqual(name.body, { name: 'Padaria Aurora Centro' });
    assert.equal(
      await page.evaluate(() => document.documentElement.style.getPropertyValue('--purple')),
      '#0f172a',
    );
    await until(
      async () =>
        (await page.getAttribute('app-workspace-picker .picker-trigger', 'title')) ===
        'Padaria Aurora Centro',
      {
        message: 'picker renamed',
      },
    );
  });

  it('uploads a logo, saves it in the profile and shows it', async () => {
    await page.setInputFiles('#org-logo-file-input', {
      name: 'logo.png',
      mimeType: 'image/png',
      buffer: png,
    });
    await toast('Logo enviada e salva com sucesso!');
    const db = await app.db();
    const logo = db.storageFiles.find((f) => f.entity_type === 'organization_logo');
    assert.equal(String(logo.entity_id), '10');
    await until(
      async () =>
        (await writes('/api/v1/settings/organization/profile')).at(-1).body.orgLogoUrl ===
        `/api/v1/storage/files/${logo.id}/download`,
      {
        message: 'logo saved',
      },
    );
    await until(
      async () =>
        ((await page.getAttribute('app-settings-brand app-org-logo img', 'src')) ?? '').startsWith(
          'blob:',
        ),
      {
        message: 'logo shown',
      },
    );
  });

  it('saves offline, switches organization, and sends both changes with the first one’s header on reconnect', async () => {
    await page.reload();
    await until(
      async () => (await page.inputValue('input[name="orgName"]')) === 'Padaria Aurora Centro',
      { message: 'reloaded' },
    );
    const before = (await writes('/api/v1/settings/organization/profile')).length;
    const namesBefore = (await writes('/api/v1/organizations/current')).length;
    await browser.context.setOffline(true);
    await page.fill('textarea[name="orgDescription"]', 'Pães de fermentação natural.');
    await page.click('button[type="submit"]');
    await toast('Alterações salvas neste dispositivo e serão enviadas ao reconectar.');

    await page.click('app-workspace-picker .picker-trigger');
    await page.click('.menu-entry:has-text("Aurora Atacado")');
    // The screen follows the switch at once, even before the new workspace can load.
    await until(
      async () =>
        (await page.locator('.settings-context strong').textContent()) === 'Aurora Atacado',
      {
        message: 'screen follows the switch',
      },
    );
    await browser.context.setOffline(false);
    await until(
      async () => (await writes('/api/v1/organizations/current')).length === namesBefore + 1,
      { message: 'queue sent' },
    );
    const profiles = await writes('/api/v1/settings/organization/profile');
    assert.equal(profiles.length, before + 1);
    assert.equal(profiles.at(-1).headers['x-organization-id'], '10');
    assert.equal(profiles.at(-1).body.orgDescription, 'Pães de fermentação natural.');
    assert.equal(
      (await writes('/api/v1/organizations/current')).at(-1).headers['x-organization-id'],
      '10',
    );

    await page.click('app-workspace-picker .picker-trigger');
    await page.click('.menu-entry:has-text("Padaria Aurora Centro")');
    await untilPath(page, /\/u\/0\/org\/0\//);
    // Offline, a plain browser cannot fetch the dashboard's chunk (the host serves it from the executable).
    browser.errors.splice(
      0,
      browser.errors.length,
      ...browser.errors.filter((e) => !/dynamically imported module/.test(String(e))),
    );
  });

  it('keeps one screen across Geral → Membros → Geral: one profile and one members read, the unsaved edit kept', async () => {
    const start = (await app.requests()).length;
    await openTab('general', 'input[name="website"]');
    await until(async () => (await page.inputValue('input[name="city"]')) === 'Recife', {
      message: 'server profile',
    });
    await page.fill('input[name="website"]', 'rascunho.aurora.test');
    const section = (title) => page.click(`.config-nav__item:has-text("${title}")`);
    await section('Membros');
    await untilElement(page, 'app-settings-members tr.data-row');
    await section('Geral');
    await untilElement(page, 'input[name="website"]');
    assert.equal(await page.inputValue('input[name="website"]'), 'rascunho.aurora.test');
    const reads = (path) =>
      app
        .requests()
        .then((log) => log.slice(start).filter((r) => r.method === 'GET' && r.path === path));
    assert.equal((await reads('/api/v1/settings/organization/profile')).length, 1);
    assert.equal((await reads('/api/v1/settings/organization/controls')).length, 1);
    assert.equal((await reads('/api/v1/organizations/members')).length, 1);
  });

  it('at 900 px picks the section from one select above the panel', async () => {
    await page.setViewportSize({ width: 900, height: 600 });
    try {
      await openTab('general', 'input[name="orgName"]');
      assert.equal(await page.locator('.config-nav__list').isVisible(), false);
      // The panel starts in the first screen, not under rows of sections.
      const panel = await page.locator('.settings-panel').boundingBox();
      assert.ok(panel.y < 600, `the panel starts at ${panel.y}`);
      await page.selectOption('select[name="config_section"]', 'members');
      await untilElement(page, 'app-settings-members tr.data-row');
      await untilPath(page, '/u/0/org/0/settings/members');
    } finally {
      await page.setViewportSize({ width: 1280, height: 850 });
    }
  });

  it('adds, re-roles, suspends and removes a member', async () => {
    await openTab('members', 'app-settings-members tr.data-row');
    await page.click('button:has-text("Adicionar membro")');
    await page.fill('input[name="first_name"]', 'Carla');
    await page.fill('input[name="email"]', 'carla@aurora.test');
    await until(() => page.locator('select[name="role_id"] option:has-text("Vendedor")').count(), {
      message: 'roles',
    });
    await page.selectOption('select[name="role_id"]', {
      label: 'Vendedor · seller',
    });
    await page.click('button[form="add-member-form"]');
    await toast('Membro Carla adicionado com sucesso!');
    const row = page.locator('tr.data-row', { hasText: 'carla@aurora.test' });
    await until(() => row.count(), { message: 'new row' });
    await shot('settings-members');

    await row.locator('button[aria-label="Alterar papéis e acessos"]').click();
    await page.click('label.check:has-text("Administrador") input');
    await page.click('label.check:has-text("Vendedor") input');
    await page.click('button:has-text("Salvar acessos")');
    await toast('Acessos do membro atualizados com sucesso!');
    const log = await app.requests();
    assert.ok(log.some((r) => r.method === 'POST' && /\/members\/\d+\/roles\/1$/.test(r.path)));
    assert.ok(log.some((r) => r.method === 'DELETE' && /\/members\/\d+\/roles\/2$/.test(r.path)));
    await until(() => row.locator('.pill.admin').count(), {
      message: 'admin pill',
    });

    // A new account waits for its owner's sign-up: pending until reactivated here.
    await row.locator('button[aria-label="Reativar membro"]').click();
    await toast('Membro reativado com sucesso!');
    await row.locator('button[aria-label="Suspender membro"]').click();
    await toast('Membro suspenso com sucesso!');
    await until(() => row.locator('button[aria-label="Reativar membro"]').count(), {
      message: 'suspended',
    });

    await row.locator('button[aria-label="Remover membro da organização"]').click();
    await page.click('app-resource-confirm-dialog button:has-text("Remover membro")');
    await toast('Membro Carla removido com sucesso.');
    await until(async () => (await row.count()) === 0, { message: 'row gone' });
  });

  it('creates, edits and deletes a role', async () => {
    await openTab('roles', 'app-settings-roles tr.data-row');
    await page.click('button:has-text("Novo papel")');
    await page.fill('#role-form input[name="name"]', 'Caixa');
    await page.click('.module:has-text("Clientes & Contatos")');
    await page.click('button:has-text("Marcar todas")');
    await page.click('button[form="role-form"]');
    await toast('Papel criado com sucesso!');
    const created = (await writes('/api/v1/organizations/roles')).at(-1);
    assert.deepEqual(created.body, {
      name: 'Caixa',
      permission_ids: [1, 2, 3, 4, 5],
    });
    const row = page.locator('tr.data-row', { hasText: 'Caixa' });
    await until(() => row.locator('text=5 permissões ativas').count(), {
      message: 'created row',
    });
    await shot('settings-roles');

    await row.locator('button[aria-label="Editar papel e permissões"]').click();
    await page.fill('#role-form input[name="description"]', 'Fechamento do dia');
    await page.click('button[form="role-form"]');
    await toast('Papel atualizado com sucesso!');
    await until(() => row.locator('text=Fechamento do dia').count(), {
      message: 'edited row',
    });

    await row.locator('button[aria-label="Excluir papel"]').click();
    await page.click('app-resource-confirm-dialog button:has-text("Excluir papel")');
    await toast('Papel "Caixa" excluído com sucesso!');
    await until(async () => (await row.count()) === 0, {
      message: 'role gone',
    });
  });

  it('switches a module, rolls a failed control back, and shows the audit line and the storage figures', async () => {
    await openTab('modules', 'app-settings-modules [role="switch"]');
    const suppliers = page.locator('article.module', {
      hasText: 'Fornecedores',
    });
    assert.equal(await suppliers.locator('.release').textContent(), 'BETA');
    assert.equal(await page.locator('article.module', { hasText: 'Notas fiscais' }).count(), 0);
    await suppliers.locator('[role="switch"]').click();
    await toast('Módulo atualizado.');
    assert.equal(await suppliers.locator('[role="switch"]').getAttribute('aria-checked'), 'true');
    await shot('settings-modules');

    await openTab('preferences', 'app-settings-preferences [role="switch"]');
    const digest = page.locator('[role="switch"][aria-label="Resumo semanal executivo"]');
    await until(async () => !(await digest.isDisabled()), {
      message: 'controls loaded',
    });
    await app.fail({
      method: 'PUT',
      path: '/api/v1/settings/organization/controls',
      status: 500,
      body: { error: 'falhou' },
    });
    await digest.click();
    await toast('Não foi possível atualizar o controle da organização.');
    assert.equal(await digest.getAttribute('aria-checked'), 'false');

    await openTab('audit', 'app-settings-audit .events li');
    const first = page.locator('app-settings-audit .events li').first();
    assert.equal(await first.locator('strong').textContent(), 'Module Enabled');
    assert.match(await first.locator('small').textContent(), /^suppliers · 127\.0\.0\.1$/);
    assert.match(await first.locator('time').textContent(), /^\d{2}\/\d{2}\/\d{4} \d{2}:\d{2}$/);
    await shot('settings-audit');

    await openTab('storage', 'app-settings-storage .bar');
    assert.equal(await page.locator('app-settings-storage .status').textContent(), 'SAUDÁVEL');
    assert.match(await page.locator('app-settings-storage .split').textContent(), /\d+ arquivos/);
    await shot('settings-storage');
    assert.deepEqual(browser.errors.map(String), []);
  });
});
