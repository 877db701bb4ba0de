// Creating an organization from the workspace picker, then switching between workspaces.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

// A 1x1 PNG.
const png = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==',
  'base64',
);

describe('workspaces', () => {
  let app;
  let browser;

  before(async () => {
    // QV_E2E_DIST: a page built elsewhere than the default output folder.
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  it('creates an organization (a taken slug keeps the values and warns), then switches to it', async () => {
    browser = await launchBrowser();
    const { page, context } = browser;
    await context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
    await page.goto(app.url + '/');
    await untilPath(page, '/u/0/org/0/dashboard');
    await untilElement(page, 'app-workspace-picker .picker-trigger');

    await page.click('app-workspace-picker .picker-trigger');
    await page.click('app-workspace-picker .menu-create');
    await untilElement(page, '#org-name');
    await page.fill('#org-name', 'Padaria Aurora');
    assert.equal(await page.inputValue('#org-slug'), 'padaria-aurora');
    await page.setInputFiles('#new-org-logo-input', {
      name: 'logo.png',
      mimeType: 'image/png',
      buffer: png,
    });
    await untilElement(page, '.logo-preview img');
    await page.click('button[form="create-organization-form"]');

    await until(
      () => page.locator('text=O identificador já está em uso. Tente outro nome ou slug.').count(),
      {
        message: 'slug warning',
      },
    );
    assert.equal(await page.inputValue('#org-name'), 'Padaria Aurora');
    assert.equal(await page.inputValue('#org-slug'), 'padaria-aurora');

    await page.fill('#org-slug', 'aurora-norte-');
    await page.locator('#org-slug').blur();
    assert.equal(await page.inputValue('#org-slug'), 'aurora-norte');
    await page.click('button[form="create-organization-form"]');
    await untilPath(page, '/u/0/org/2/dashboard');
    await until(
      () => page.locator('text=Organização "Padaria Aurora" criada com sucesso!').count(),
      {
        message: 'success toast',
      },
    );
    assert.equal(await page.locator('#org-name').count(), 0);

    const log = await app.requests();
    const creates = log.filter((r) => r.method === 'POST' && r.path === '/api/v1/organizations');
    assert.deepEqual(
      creates.map((r) => r.body.slug),
      ['padaria-aurora', 'aurora-norte'],
    );
    const upload = log.find((r) => r.method === 'POST' && r.path === '/api/v1/storage/files');
    assert.equal(upload.headers['x-organization-id'], '12');
    const setting = log.find(
      (r) => r.method === 'POST' && r.path === '/api/v1/settings/organization',
    );
    assert.equal(setting.headers['x-organization-id'], '12');
    const db = await app.db();
    const logo = db.storageFiles.find((f) => f.entity_type === 'organization_logo');
    assert.equal(String(logo.organization_id), '12');
    assert.equal(
      db.organizationSettings[0].value.orgLogoUrl,
      `/api/v1/storage/files/${logo.id}/download`,
    );
    // The new workspace loads its own permissions, asked for organization 12.
    await until(async () =>
      (await app.requests()).some(
        (r) => r.path === '/api/v1/auth/permissions' && r.headers['x-organization-id'] === '12',
      ),
    );
    assert.equal(
      await page.getAttribute('app-workspace-picker .picker-trigger', 'title'),
      'Padaria Aurora',
    );
    // Its logo is read through the HTTP client and shown from an object URL.
    await until(
      async () =>
        (
          (await page.getAttribute('app-workspace-picker .picker-trigger img', 'src')) ?? ''
        ).startsWith('blob:'),
      {
        message: 'logo shown',
      },
    );

    await page.click('app-workspace-picker .picker-trigger');
    await page.fill('input[aria-label="Buscar organização"]', 'atacado');
    assert.equal(await page.locator('.menu-entry').count(), 1);
    await page.click('.menu-entry');
    await untilPath(page, '/u/0/org/1/dashboard');
    assert.equal(
      await page.getAttribute('app-workspace-picker .picker-trigger', 'title'),
      'Aurora Atacado',
    );
    await until(async () =>
      (await app.requests()).some(
        (r) => r.path === '/api/v1/modules/active' && r.headers['x-organization-id'] === '11',
      ),
    );
    assert.deepEqual(browser.errors, []);
  });
});
