// The look sweep in Chromium (see `lookSweep`), at 1280x850 and 900x600, against the fake API's
// data; screenshots are of the full page but for overlays.
import { lookSweep } from '../look-sweep.mjs';
import { ACCOUNTS, launchBrowser, startApp } from './harness.mjs';

let app;
let browser;
let page;
let started = 0;
let pending = 0;

lookSweep('look sweep', {
  async start() {
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
    browser = await launchBrowser({ storage: { 'quorvanta.sidebar.compact': 'false' } });
    page = browser.page;
    await page.emulateMedia({ reducedMotion: 'reduce' });
    page.on('request', () => (started++, pending++));
    page.on('requestfinished', () => pending--);
    page.on('requestfailed', () => pending--);
  },
  async stop() {
    await browser?.close();
    await app?.close();
  },
  resize: (size) => page.setViewportSize(size),
  async load(path, { signedIn, theme }) {
    if (!page.url().startsWith(app.url)) await page.goto(app.url + '/terms');
    await page.evaluate((t) => localStorage.setItem('quorvanta.theme', t), theme);
    await browser.context.clearCookies();
    if (signedIn)
      await browser.context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.admin });
    await page.goto(app.url + path);
  },
  inPage: (fn, arg) => page.evaluate(fn, arg),
  traffic: () => (pending === 0 ? started : null),
  // The way a user does.
  open({ click, clickText, dblclick }) {
    if (click) return page.locator(click).first().click();
    if (clickText) return page.locator(clickText[0], { hasText: clickText[1] }).first().click();
    return page.locator(dblclick).first().dblclick();
  },
  escape: () => page.keyboard.press('Escape'),
  shot: (path, screen) => page.screenshot({ path, fullPage: !screen.open }),
  errors: () => browser.errors.map(String),
});
