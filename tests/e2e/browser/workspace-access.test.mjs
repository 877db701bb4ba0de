// A workspace reached by its address (reload, bookmark, back and forward) is judged by
// its own permissions and modules, not by those of the organization loaded first.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

describe('workspace access follows the address', () => {
  let app;
  let browser;

  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  const menuItem = (page, label) =>
    page.locator(`app-main-navigation a.item[aria-label="${label}"]`).count();

  it('a reload on the second organization loads its permissions; its guarded pages follow them', async () => {
    browser = await launchBrowser();
    const { page, context } = browser;
    // The member owns organization 10 (index 0) and is a plain member of 11 (index 1).
    await context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
    await page.goto(app.url + '/u/0/org/1/dashboard');
    await untilElement(page, 'app-shell app-main-navigation a.item');
    await until(() => menuItem(page, 'Fornecedores'), { message: 'the suppliers item' });

    const log = await app.requests();
    const lists = log.filter((r) =>
      ['/api/v1/auth/permissions', '/api/v1/modules/active'].includes(r.path),
    );
    const org = (r) => r.headers['x-organization-id'];
    assert.deepEqual(
      lists.map(org).filter((id) => id === '11').length,
      2,
      'both lists asked for organization 11',
    );

    // A member of 11 may read customers but not create them: the page is refused.
    await page.goto(app.url + '/u/0/org/1/customers/new');
    await untilPath(page, '/u/0/org/1/dashboard');
    await page.goto(app.url + '/u/0/org/1/customers');
    await untilPath(page, '/u/0/org/1/customers');

    // Back and forward inside the page: the picker moves to the owner's workspace, where
    // settings are offered; going back to 11 loads 11's lists again.
    await page.click('app-workspace-picker .picker-trigger');
    await page.fill('input[aria-label="Buscar organização"]', 'padaria');
    await page.click('.menu-entry');
    await untilPath(page, '/u/0/org/0/dashboard');
    await until(() => menuItem(page, 'Configurações'), { message: 'settings in 10' });
    await page.goBack();
    await untilPath(page, '/u/0/org/1/customers');
    await until(async () => !(await menuItem(page, 'Configurações')), {
      message: 'no settings in 11',
    });
    await until(() => menuItem(page, 'Fornecedores'), { message: 'the suppliers item in 11' });
    await until(
      async () =>
        (await app.requests()).filter(
          (r) => r.path === '/api/v1/auth/permissions' && r.headers['x-organization-id'] === '11',
        ).length >= 4,
      { message: 'permissions of 11 asked again' },
    );
  });
});
