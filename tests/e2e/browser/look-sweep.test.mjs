// Every screen and the main overlays, in both themes, at 1280x850 and 900x600, against the
// fake API's data: what `lookFaults` finds (contrast, page width, covered controls, hidden field
// icons) fails the run.
// LOOK_SWEEP_SHOTS=<dir> also keeps a full-page screenshot of each screen there.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import {
  axeSource,
  lookFaults,
  routeTo,
  screenQuiet,
  screens,
  shotName,
  sizes,
  themes,
} from '../look-checks.mjs';
import { ACCOUNTS, launchBrowser, startApp, until, untilElement } from './harness.mjs';

const shots = process.env.LOOK_SWEEP_SHOTS || '';

/** Opens an overlay the way a user does. */
function openOverlay(page, { click, clickText, dblclick }) {
  if (click) return page.locator(click).first().click();
  if (clickText) return page.locator(clickText[0], { hasText: clickText[1] }).first().click();
  return page.locator(dblclick).first().dblclick();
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
    const quiet = () => pending === 0 && page.evaluate(screenQuiet);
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
      await page.evaluate(routeTo, screen.path);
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
              await openOverlay(page, screen.open);
              await settle(screen.scope);
              scope = screen.scope;
            }
            const faults = await page.evaluate(lookFaults, {
              contrastScope: scope,
              controlScope: screen.scope ?? null,
            });
            if (shots) {
              const path = join(shots, shotName(theme, size, screen));
              await page.screenshot({ path, fullPage: !screen.open });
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
