// A long unbroken name wraps or is cut where it is shown; the page never grows wider than the window.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, untilElement } from './harness.mjs';

const w = '/u/0/org/0';
const long = 'Muitolongosobrenome'.repeat(8);

const screens = [
  { name: 'profile', path: `${w}/profile`, ready: 'app-profile .summary' },
  { name: 'customers', path: `${w}/customers`, ready: 'app-customer-registry tbody tr' },
  { name: 'customer record', path: `${w}/customers/1/customers`, ready: 'app-customer-page h1' },
  { name: 'catalog', path: `${w}/products`, ready: 'app-catalog-registry tbody tr' },
  { name: 'catalog item', path: `${w}/products/1`, ready: 'app-catalog-item-page form' },
  { name: 'stock', path: `${w}/stock`, ready: '.stock-table tbody tr' },
  { name: 'sales', path: '/preview/sales', ready: '.sales-table tbody tr' },
  { name: 'suppliers', path: `${w}/suppliers`, ready: 'app-supplier-registry tbody tr' },
  {
    name: 'supplier drawer',
    path: `${w}/suppliers`,
    ready: 'app-supplier-registry tbody tr',
    open: async (page) => {
      await page.locator('app-supplier-registry tbody tr').first().dblclick();
      await untilElement(page, '[role=dialog] .detail-badges a');
    },
  },
];

describe('long names', () => {
  let app;
  let browser;
  let page;

  before(async () => {
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
    const db = app.api.db;
    db.users[0].last_name = long;
    db.customers[0].display_name = 'Maria ' + long;
    db.catalogItems[0].name = 'Pão ' + long;
    db.suppliers[0].legal_name = 'Fornecedor ' + long;
    db.suppliers[0].website = `https://www.${long.toLowerCase()}.com.br/contato`;
    db.sales[0].lines[0].name = 'Pão ' + long;
    browser = await launchBrowser({ storage: { 'quorvanta.sidebar.compact': 'false' } });
    page = browser.page;
    await page.setViewportSize({ width: 1280, height: 850 });
    await browser.context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  for (const screen of screens) {
    it(`${screen.name} stays within the window`, async () => {
      await page.goto(app.url + screen.path);
      await untilElement(page, screen.ready);
      await page.waitForLoadState('networkidle');
      await screen.open?.(page);
      const overflow = await page.evaluate(
        () => document.documentElement.scrollWidth - window.innerWidth,
      );
      assert.ok(overflow <= 1, `page ${overflow}px wider than the window`);
    });
  }
});
