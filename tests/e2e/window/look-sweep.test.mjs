// The look sweep in the real window: every screen of the Chromium sweep, in both themes, at the
// window's default size and at its smallest, against the fake API. axe's contrast rule and the
// other checks of `lookFaults` run inside the web view itself; any finding fails the run.
// LOOK_SWEEP_SHOTS=<dir> also keeps a screenshot of each screen there.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { startFakeApi } from '../../fake-api/server.mjs';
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
import { poll, startWindow } from './harness.mjs';

const ORIGIN = 'quorvanta://quorvanta.localhost';
const shots = process.env.LOOK_SWEEP_SHOTS || '';

describe('look sweep in the window', { timeout: 30 * 60_000 }, () => {
  let fake;
  let window;
  let signedIn = null;
  const found = [];

  before(async () => {
    fake = await startFakeApi({ port: 3005 });
    window = await startWindow();
    await window.settled();
    if (shots) await mkdir(shots, { recursive: true });
  });
  after(async () => {
    await window?.stop();
    window?.profile.remove();
    await fake?.close();
  });

  /**
   * Runs one of the shared in-page functions in the web view and returns its value. It is started
   * by one script call and its result read by later ones, which keeps each call short.
   */
  let calls = 0;
  async function inPage(fn, arg) {
    const id = ++calls;
    await window.execute(
      `const [id, arg] = arguments;
       const call = (window.__lookCall = { id });
       Promise.resolve()
         .then(() => (${fn})(arg))
         .then(
           (value) => Object.assign(call, { done: true, value }),
           (error) => Object.assign(call, { done: true, error: String(error?.message ?? error) }),
         );`,
      [id, arg],
    );
    const call = await poll(
      async () => {
        const call = await window.execute('return window.__lookCall ?? null;');
        return call?.id === id && call.done ? call : null;
      },
      { timeout: 60_000, interval: 50, message: `${fn.name} in the page` },
    );
    if (call.error) throw new Error(call.error);
    return call.value;
  }

  const present = (selector) =>
    window.execute('return !!document.querySelector(arguments[0]);', [selector]);

  const visible = (selector) =>
    window.execute(
      `const box = document.querySelector(arguments[0])?.getBoundingClientRect();
       return !!box && box.width > 0 && box.height > 0;`,
      [selector],
    );

  /**
   * Waits until the screen has drawn: its element is there, it is quiet (see `screenQuiet`) twice
   * in a row and no request reached the fake API in between.
   */
  async function settle(ready) {
    await poll(() => present(ready), { timeout: 20_000, message: ready });
    let seen = -1;
    await poll(
      async () => {
        const before = fake.api.log.length;
        const quiet = (await inPage(screenQuiet)) && (await inPage(screenQuiet));
        const same = quiet && before === fake.api.log.length && before === seen;
        seen = quiet ? fake.api.log.length : -1;
        return same;
      },
      { timeout: 20_000, interval: 50, message: `${ready} to settle` },
    );
  }

  // A page load. WebDriver's navigation to the address the page shows never answers, and its
  // own idea of the address misses the router's changes: the page says where it is.
  async function load(url) {
    if ((await window.execute('return location.href;')) === url) await window.refresh();
    else await window.navigate(url);
  }

  async function signIn() {
    await load(`${ORIGIN}/auth/login`);
    // The form may still be drawn anew just after the load: typing is tried until it takes.
    await poll(
      async () => {
        await window.type('input[type=email]', ACCOUNTS.admin.email);
        await window.type('app-password-field input', ACCOUNTS.admin.password);
        await window.click('button[type=submit]');
        return true;
      },
      { message: 'the sign-in form' },
    );
    await poll(() => window.url().then((u) => /\/u\/0\/org\/\d+\//.test(u)), {
      timeout: 30_000,
      message: 'the workspace',
    });
  }

  /** A fresh page load when the session changed, else the router's own navigation. */
  async function visit(screen, theme) {
    const wanted = !screen.signedOut;
    if (signedIn !== wanted) {
      await window.execute(
        `localStorage.clear();
         localStorage.setItem('quorvanta.theme', arguments[0]);
         localStorage.setItem('quorvanta.sidebar.compact', 'false');`,
        [theme],
      );
      if (wanted) await signIn();
      signedIn = wanted;
      await load(ORIGIN + screen.path);
    } else {
      await inPage(routeTo, screen.path);
    }
    await settle(screen.ready);
    assert.equal(
      await window.execute('return document.documentElement.dataset.theme ?? "light";'),
      theme,
      'the theme applied',
    );
    // As a script element, so axe is a script of the page's own.
    if (!(await window.execute('return !!window.axe;')))
      await window.execute(
        `const script = document.createElement('script');
         script.textContent = arguments[0];
         document.head.append(script);
         script.remove();`,
        [axeSource],
      );
  }

  /** Opens an overlay: a click (or double click) on the element the screen names. */
  function openOverlay({ click, clickText, dblclick }) {
    return window.execute(
      `const [selector, text, double] = arguments;
       const el = [...document.querySelectorAll(selector)].find(
         (e) => !text || e.textContent.includes(text));
       if (double) el.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
       else el.click();`,
      [click ?? clickText?.[0] ?? dblclick, clickText?.[1] ?? '', !!dblclick],
    );
  }

  for (const theme of themes) {
    for (const size of sizes) {
      describe(`${theme} ${size.width}x${size.height}`, () => {
        before(async () => {
          await window.setRect(size);
          await poll(
            () =>
              window.execute(
                'return innerWidth === arguments[0] && innerHeight === arguments[1];',
                [size.width, size.height],
              ),
            { message: `a ${size.width}x${size.height} view` },
          );
          signedIn = null;
        });

        let frameChecked = false;
        for (const screen of screens) {
          it(screen.name, async (t) => {
            await visit(screen, theme);
            let contrastScope = screen.signedOut || !frameChecked ? null : 'main';
            if (!screen.signedOut) frameChecked = true;
            if (screen.open) {
              await openOverlay(screen.open);
              await settle(screen.scope);
              contrastScope = screen.scope;
            }
            const faults = await inPage(lookFaults, {
              contrastScope,
              controlScope: screen.scope ?? null,
            });
            if (shots) {
              // The host's own capture: WebDriver's screenshot now and then never answers.
              const png = await inPage(function capture() {
                return window.__DESKTOP_INTERNALS__.invoke('capture_window_screenshot');
              });
              const path = join(shots, shotName(theme, size, screen));
              await writeFile(path, Buffer.from(png.slice(png.indexOf(',') + 1), 'base64'));
            }
            if (screen.open) {
              await window.press('\uE00C');
              await poll(async () => !(await visible(screen.scope)), {
                message: `${screen.name} closed`,
              });
            }
            for (const f of faults) t.diagnostic(f);
            found.push(...faults.map((f) => `${theme} ${size.width} ${screen.name}: ${f}`));
            assert.deepEqual(faults, []);
          });
        }
      });
    }
  }

  after(() => {
    console.log(`window look sweep: ${screens.length} screens in 4 looks, ${found.length} faults`);
    for (const f of found) console.log('  ' + f);
  });
});
