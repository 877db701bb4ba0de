// Every screen and the main overlays, in both themes, at 1280x850 and 900x600, against the
// fake API's data: no WCAG AA colour-contrast failure, no page wider than the window, and no
// visible enabled button or link covered at its centre by another element.
// LOOK_SWEEP_SHOTS=<dir> also keeps a full-page screenshot of each screen there.
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement } from './harness.mjs';

const axeSource = await readFile(
  createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8',
);
const shots = process.env.LOOK_SWEEP_SHOTS || '';

const w = '/u/0/org/0';
const click = (selector) => (page) => page.locator(selector).first().click();
const clickText = (selector, text) => (page) =>
  page.locator(selector, { hasText: text }).first().click();

/**
 * The screens: `path` to open, `ready` that the screen has drawn, `open` for an overlay and
 * `scope` for where its own controls live (what lies under an overlay's scrim is meant to).
 */
const screens = [
  { name: 'sign-in', path: '/auth/login', ready: 'form', signedOut: true },
  { name: 'sign-up', path: '/auth/register', ready: 'form', signedOut: true },
  { name: 'waitlist', path: '/auth/waitlist', ready: 'form', signedOut: true },
  { name: 'forgot password', path: '/auth/forgot-password', ready: 'form', signedOut: true },
  { name: 'reset password', path: '/auth/reset-password?token=x', ready: 'main', signedOut: true },
  { name: 'verify e-mail', path: '/auth/verify-email?token=x', ready: 'main', signedOut: true },
  {
    name: 'invitation',
    path: '/auth/invite/accept?token=convite-valido',
    ready: 'main',
    signedOut: true,
  },
  { name: 'terms', path: '/terms', ready: 'h1', signedOut: true },
  { name: 'privacy', path: '/privacy', ready: 'h1', signedOut: true },
  { name: 'not found', path: '/nada-aqui', ready: 'h1', signedOut: true },

  { name: 'dashboard', path: `${w}/dashboard`, ready: 'app-dashboard' },
  { name: 'profile', path: `${w}/profile`, ready: 'app-profile' },
  { name: 'coming soon', path: `${w}/coming-soon/financeiro`, ready: 'app-coming-soon' },
  { name: 'customers', path: `${w}/customers`, ready: 'app-customer-registry tbody tr' },
  { name: 'customer categories', path: `${w}/customers/categories`, ready: 'app-customers' },
  { name: 'customer tags', path: `${w}/customers/tags`, ready: 'app-customers' },
  { name: 'customer layout', path: `${w}/customers/layout`, ready: 'app-customers' },
  { name: 'new customer', path: `${w}/customers/new`, ready: 'app-customer-page form' },
  { name: 'customer record', path: `${w}/customers/1/customers`, ready: 'app-customer-page' },
  { name: 'customer privacy', path: `${w}/customers/2/privacy`, ready: 'app-customer-page' },
  { name: 'customer audit', path: `${w}/customers/2/audit`, ready: 'app-customer-page' },
  { name: 'products', path: `${w}/products`, ready: 'app-products tbody tr' },
  { name: 'product categories', path: `${w}/products/categories`, ready: 'app-products' },
  { name: 'product fields', path: `${w}/products/fields`, ready: 'app-products' },
  { name: 'services', path: `${w}/services`, ready: 'app-products' },
  { name: 'product record', path: `${w}/products/1`, ready: 'app-catalog-item-page form' },
  {
    name: 'product commercial',
    path: `${w}/products/1/commercial`,
    ready: 'app-catalog-item-page form',
  },
  { name: 'stock', path: `${w}/stock`, ready: 'app-stock' },
  { name: 'sales', path: `${w}/sales`, ready: 'app-sales' },
  { name: 'quotes', path: `${w}/sales/quotes`, ready: 'app-sales' },
  { name: 'suppliers', path: `${w}/suppliers`, ready: 'app-supplier-registry tbody tr' },
  { name: 'supplier fields', path: `${w}/suppliers/fields`, ready: 'app-suppliers' },
  { name: 'supplier record', path: `${w}/suppliers/1/general`, ready: 'app-supplier-page form' },
  { name: 'files', path: `${w}/storage`, ready: 'app-storage' },
  { name: 'settings general', path: `${w}/settings/general`, ready: 'app-settings' },
  { name: 'settings members', path: `${w}/settings/members`, ready: 'app-settings' },
  { name: 'settings roles', path: `${w}/settings/roles`, ready: 'app-settings' },
  { name: 'settings modules', path: `${w}/settings/modules`, ready: 'app-settings' },
  { name: 'settings security', path: `${w}/settings/security`, ready: 'app-settings' },
  { name: 'settings audit', path: `${w}/settings/audit`, ready: 'app-settings' },
  { name: 'settings preferences', path: `${w}/settings/preferences`, ready: 'app-settings' },
  { name: 'settings storage', path: `${w}/settings/storage`, ready: 'app-settings' },
  { name: 'console overview', path: '/platform/dashboard', ready: 'app-console-hub .hub-card' },
  { name: 'console general', path: '/platform/general', ready: 'app-platform-settings' },
  { name: 'console navigation', path: '/platform/navigation', ready: 'app-platform-settings' },
  { name: 'console e-mail', path: '/platform/email', ready: 'app-platform-settings' },
  {
    name: 'console organizations',
    path: '/platform/organizations',
    ready: 'app-platform-settings',
  },
  { name: 'console users', path: '/platform/users', ready: 'app-platform-settings' },
  { name: 'console feedback', path: '/platform/feedbacks', ready: 'app-platform-settings' },
  { name: 'console modules', path: '/platform/modules', ready: 'app-platform-settings' },
  { name: 'console audit', path: '/platform/audit', ready: 'app-platform-settings' },
  { name: 'console models', path: '/platform/models', ready: 'app-platform-settings' },

  {
    name: 'command palette',
    path: `${w}/dashboard`,
    ready: 'app-dashboard',
    open: click('app-topbar .search'),
    scope: 'app-command-palette',
  },
  {
    name: 'notifications drawer',
    path: `${w}/dashboard`,
    ready: 'app-dashboard',
    open: click('app-topbar .bell'),
    scope: 'app-notifications-drawer',
  },
  {
    name: 'feedback dialog',
    path: `${w}/dashboard`,
    ready: 'app-dashboard',
    open: click('.feedback-fab'),
    scope: 'app-feedback-modal [role=dialog]',
  },
  {
    name: 'movement dialog',
    path: `${w}/dashboard`,
    ready: 'app-dashboard',
    open: click('app-topbar .new'),
    scope: 'app-movement-modal',
  },
  {
    name: 'customer quick dialog',
    path: `${w}/customers`,
    ready: 'app-customer-registry tbody tr',
    open: click('app-customer-registry .customer-create'),
    scope: '[role=dialog]',
  },
  {
    name: 'customer drawer',
    path: `${w}/customers`,
    ready: 'app-customer-registry tbody tr',
    open: click('app-customer-registry tbody tr .row-open'),
    scope: '[role=dialog]',
  },
  {
    name: 'product quick form',
    path: `${w}/products`,
    ready: 'app-products tbody tr',
    open: clickText('app-products button', 'Novo'),
    scope: '[role=dialog]',
  },
  {
    name: 'supplier drawer',
    path: `${w}/suppliers`,
    ready: 'app-supplier-registry tbody tr',
    open: (page) => page.locator('app-supplier-registry tbody tr').first().dblclick(),
    scope: '[role=dialog]',
  },
];

const themes = ['light', 'dark'];
const sizes = [
  { width: 1280, height: 850 },
  { width: 900, height: 600 },
];

/** In the page: the window's overflow and the enabled controls another element covers. */
function layoutFaults(scopeSelector) {
  const scope = scopeSelector ? document.querySelector(scopeSelector) : document.body;
  const label = (el) => {
    const text = (el.getAttribute('aria-label') || el.textContent || '').trim().slice(0, 40);
    const cls = typeof el.className === 'string' ? el.className.trim().split(/\s+/)[0] : '';
    return `${el.localName}${cls ? '.' + cls : ''}${text ? ` "${text}"` : ''}`;
  };
  const faults = [];
  const overflow = document.documentElement.scrollWidth - window.innerWidth;
  if (overflow > 1) faults.push(`page ${overflow}px wider than the window`);
  // What hides under a sticky band scrolls out from under it; fixed ones stay put.
  const sticky = (el) => {
    for (let n = el; n && n !== document.body; n = n.parentElement)
      if (getComputedStyle(n).position === 'sticky') return true;
    return false;
  };
  const check = () => {
    for (const el of scope?.querySelectorAll('button, a[href], [role=button]') ?? []) {
      if (el.disabled || el.closest('[inert], [aria-hidden=true]')) continue;
      const style = getComputedStyle(el);
      if (style.visibility !== 'visible' || style.pointerEvents === 'none') continue;
      const r = el.getBoundingClientRect();
      if (r.width < 2 || r.height < 2) continue;
      const x = r.left + r.width / 2;
      const y = r.top + r.height / 2;
      if (x < 0 || y < 0 || x >= window.innerWidth || y >= window.innerHeight) continue;
      // Scrolled out of a clipping box is hidden, not covered.
      let clipped = false;
      for (let p = el.parentElement; p && !clipped; p = p.parentElement) {
        const s = getComputedStyle(p);
        if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
        const pr = p.getBoundingClientRect();
        clipped = x < pr.left || x > pr.right || y < pr.top || y > pr.bottom;
      }
      if (clipped) continue;
      const hit = document.elementFromPoint(x, y);
      if (!hit || el.contains(hit) || hit.contains(el) || sticky(hit)) continue;
      // A toast passes over whatever is there for its few seconds.
      if (hit.closest('app-toast-container')) continue;
      if (getComputedStyle(hit).opacity === '0') continue;
      faults.push(`${label(el)} covered by ${label(hit)}`);
    }
  };
  check();
  // Then at the end of every vertical scroller: the last rows and save bars.
  const scrollers = [document.scrollingElement, ...document.querySelectorAll('*')].filter(
    (el) =>
      el &&
      el.scrollHeight > el.clientHeight + 1 &&
      (el === document.scrollingElement || /auto|scroll/.test(getComputedStyle(el).overflowY)),
  );
  if (scrollers.length) {
    for (const el of scrollers) el.scrollTop = el.scrollHeight;
    check();
    for (const el of scrollers) el.scrollTop = 0;
  }
  return [...new Set(faults)];
}

/** In the page: the colour-contrast failures axe finds (inside the scope when one is given). */
async function contrastFaults(scopeSelector) {
  const result = await window.axe.run(scopeSelector ? { include: [scopeSelector] } : document, {
    runOnly: { type: 'rule', values: ['color-contrast'] },
    resultTypes: ['violations'],
  });
  return result.violations.flatMap((v) =>
    v.nodes.map((n) => {
      const data = n.any[0]?.data ?? {};
      const text = n.html.replace(/\s+/g, ' ').slice(0, 90);
      return `contrast ${data.contrastRatio}:1 (${data.fgColor} on ${data.bgColor}) ${n.target.join(' ')} ${text}`;
    }),
  );
}

describe('look sweep', { timeout: 30 * 60_000 }, () => {
  let app;
  let browser;
  let page;
  let signedIn = null;
  let pending = 0;
  const found = [];

  before(async () => {
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
    browser = await launchBrowser({ storage: { 'quorvanta.sidebar.compact': 'false' } });
    page = browser.page;
    await page.emulateMedia({ reducedMotion: 'reduce' });
    page.on('request', () => pending++);
    page.on('requestfinished', () => pending--);
    page.on('requestfailed', () => pending--);
    if (shots) await mkdir(shots, { recursive: true });
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  /** Waits until the screen has drawn: no request running, no skeleton, animations done. */
  async function settle(ready) {
    await untilElement(page, ready, { timeout: 15_000 });
    const quiet = () =>
      pending === 0 &&
      page.evaluate(async () => {
        await document.fonts.ready;
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        const busy = document.querySelector('app-skeleton, .skeleton, .skeleton-row');
        const moving = document
          .getAnimations()
          .some(
            (a) => a.playState === 'running' && a.effect?.getComputedTiming().endTime !== Infinity,
          );
        return !busy && !moving;
      });
    // Twice in a row, so a request started by the first answer is waited for too.
    await until(async () => (await quiet()) && pending === 0 && (await quiet()), {
      timeout: 15_000,
      message: 'the screen to settle',
    });
  }

  /**
   * Opens a screen: a fresh page load when the session or theme changed, else the router's own
   * navigation (a history entry and its popstate), which keeps the page and axe loaded.
   */
  async function visit(screen, theme) {
    const wanted = !screen.signedOut;
    if (signedIn !== wanted) {
      await browser.context.clearCookies();
      if (wanted)
        await browser.context.request.post(app.url + '/api/v1/auth/login', {
          data: ACCOUNTS.admin,
        });
      signedIn = wanted;
      await page.goto(app.url + screen.path);
    } else {
      await page.evaluate((path) => {
        if (location.pathname + location.search === path) return;
        history.pushState(null, '', path);
        dispatchEvent(new PopStateEvent('popstate', { state: null }));
      }, screen.path);
    }
    await settle(screen.ready);
    assert.equal(
      await page.evaluate(() => document.documentElement.dataset.theme ?? 'light'),
      theme,
      'the theme applied',
    );
    if (!(await page.evaluate(() => !!window.axe))) await page.addScriptTag({ content: axeSource });
  }

  for (const theme of themes) {
    for (const size of sizes) {
      describe(`${theme} ${size.width}x${size.height}`, () => {
        before(async () => {
          await page.setViewportSize(size);
          if (!page.url().startsWith(app.url)) await page.goto(app.url + '/terms');
          await page.evaluate((t) => localStorage.setItem('quorvanta.theme', t), theme);
          signedIn = null;
        });

        let frameChecked = false;
        for (const screen of screens) {
          it(screen.name, async (t) => {
            await visit(screen, theme);
            let scope = screen.signedOut || !frameChecked ? null : 'main';
            if (!screen.signedOut) frameChecked = true;
            if (screen.open) {
              await screen.open(page);
              await settle(screen.scope);
              scope = screen.scope;
            }
            const faults = [
              ...(await page.evaluate(contrastFaults, scope)),
              ...(await page.evaluate(layoutFaults, screen.scope ?? null)),
            ];
            if (shots) {
              const file = `${theme}-${size.width}-${screen.name.replace(/\W+/g, '-')}.png`;
              await page.screenshot({ path: join(shots, file), fullPage: !screen.open });
            }
            if (screen.open) {
              await page.keyboard.press('Escape');
              await until(async () => !(await page.locator(screen.scope).isVisible()), {
                message: `${screen.name} closed`,
              });
            }
            for (const f of faults) t.diagnostic(f);
            found.push(...faults.map((f) => `${theme} ${size.width} ${screen.name}: ${f}`));
            assert.deepEqual(faults, []);
            assert.deepEqual(browser.errors.map(String), []);
          });
        }
      });
    }
  }

  after(() => {
    console.log(`look sweep: ${screens.length} screens in 4 looks, ${found.length} faults`);
    for (const f of found) console.log('  ' + f);
  });
});
