// Every list keeps its rows' actions on screen at the window's default and smallest sizes, with
// the sidebar collapsed and expanded: each action lies inside every box that clips it (the
// table's scrolling frame) and inside the window. The statistics strip fills its grid.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement } from './harness.mjs';

const w = '/u/0/org/0';
const row = 'main tbody tr:not(.skeleton-row, .empty-row), main .view-list .entry';
const lists = [
  ['customers', `${w}/customers`],
  ['customer categories', `${w}/customers/categories`],
  ['products', `${w}/products`],
  ['services', `${w}/services`],
  ['suppliers', `${w}/suppliers`],
  ['stock', `${w}/stock`],
  ['files', `${w}/storage`],
  ['members', `${w}/settings/members`],
  ['console organizations', '/platform/organizations'],
  ['console users', '/platform/users'],
  ['console audit', '/platform/audit'],
];
const sizes = [
  { width: 1280, height: 850 },
  { width: 900, height: 600 },
];

/** In the page: the first row's actions that lie outside a box clipping them or the window. */
function hiddenActions(selector) {
  const first = document.querySelector(selector);
  if (!first) return ['no row'];
  const faults = [];
  for (const el of first.querySelectorAll('button, a[href]')) {
    const r = el.getBoundingClientRect();
    if (r.width < 1) continue;
    const name = el.getAttribute('aria-label') || el.title || el.textContent.trim();
    if (r.left < 0 || r.right > window.innerWidth) faults.push(`${name}: outside the window`);
    for (let p = el.parentElement; p; p = p.parentElement) {
      if (getComputedStyle(p).overflowX === 'visible') continue;
      const box = p.getBoundingClientRect();
      if (r.left < box.left - 0.5 || r.right > box.right + 0.5)
        faults.push(
          `${name}: ${Math.round(r.left)}-${Math.round(r.right)} outside ${p.localName}.${p.classList[0]} ${Math.round(box.left)}-${Math.round(box.right)}`,
        );
    }
  }
  return faults;
}

/** In the page: cells of the statistics strip that leave part of a grid row empty. */
function stripGaps() {
  const strip = document.querySelector('app-catalog-stats .stats');
  if (!strip) return ['no strip'];
  const box = strip.getBoundingClientRect();
  const cells = [...strip.children].map((c) => c.getBoundingClientRect());
  const rows = new Map();
  for (const c of cells) rows.set(Math.round(c.top), (rows.get(Math.round(c.top)) ?? 0) + c.width);
  // Each row's cells and the 1 px gaps between them cover the strip's inner width.
  return [...rows]
    .filter(([, width]) => box.width - 2 - width > 4)
    .map(([top, width]) => `row at ${top}: cells ${Math.round(width)} of ${Math.round(box.width)}`);
}

for (const compact of [true, false]) {
  describe(`lists with the sidebar ${compact ? 'collapsed' : 'expanded'}`, () => {
    let app;
    let browser;

    before(async () => {
      app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
      browser = await launchBrowser({ storage: { 'quorvanta.sidebar.compact': String(compact) } });
      await browser.context.request.post(app.url + '/api/v1/auth/login', {
        data: ACCOUNTS.admin,
      });
    });
    after(async () => {
      await browser?.close();
      await app?.close();
    });

    for (const size of sizes) {
      it(`row actions on screen at ${size.width}x${size.height}`, async () => {
        const { page } = browser;
        await page.setViewportSize(size);
        const faults = [];
        for (const [name, path] of lists) {
          await page.goto(app.url + path);
          await untilElement(page, row, { timeout: 15_000 });
          await until(async () => (await page.locator('main .skeleton-row').count()) === 0, {
            message: `${name} loaded`,
          });
          for (const f of await page.evaluate(hiddenActions, row)) faults.push(`${name}: ${f}`);
        }
        assert.deepEqual(faults, []);
      });

      it(`statistics strips without an empty cell at ${size.width}x${size.height}`, async () => {
        const { page } = browser;
        await page.setViewportSize(size);
        const faults = [];
        for (const path of [`${w}/products`, `${w}/stock`, `${w}/suppliers`]) {
          await page.goto(app.url + path);
          await untilElement(page, 'app-catalog-stats .stats__cell');
          for (const f of await page.evaluate(stripGaps)) faults.push(`${path}: ${f}`);
        }
        assert.deepEqual(faults, []);
      });
    }
  });
}
