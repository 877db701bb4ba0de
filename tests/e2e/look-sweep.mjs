// The look sweep's walk, the same for every engine: each screen of `screens` in every theme and
// size, opened, settled and checked by `lookFaults`; any finding fails the screen's test.
// LOOK_SWEEP_SHOTS=<dir> also keeps a screenshot of each screen there.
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
} from './look-checks.mjs';
import { until } from './until.mjs';

const shots = process.env.LOOK_SWEEP_SHOTS || '';

// In the page.
const present = (selector) => !!document.querySelector(selector);
const shown = (selector) => {
  const el = document.querySelector(selector);
  const box = el?.getBoundingClientRect();
  return !!box && box.width > 0 && box.height > 0 && getComputedStyle(el).visibility !== 'hidden';
};
const pageTheme = () => document.documentElement.dataset.theme ?? 'light';
const axeLoaded = () => !!window.axe;
// As a script element, so axe is a script of the page's own.
function addScript(source) {
  const script = document.createElement('script');
  script.textContent = source;
  document.head.append(script);
  script.remove();
}

/**
 * The sweep as one `describe`, driven by `engine`:
 * - `start()`, `stop()`: before and after the whole sweep;
 * - `resize(size)`: the page's view at `size` ({width, height}), waited for;
 * - `load(path, { signedIn, theme })`: a fresh page load of `path` with the admin signed in or
 *   nobody, and `theme` stored as the user's choice;
 * - `inPage(fn, arg)`: runs an in-page function (sent as its source) and answers its value;
 * - `traffic()`: a figure that changes whenever the page makes an API request, `null` while one
 *   is known to be running;
 * - `open(open)`, `escape()`: a screen's overlay opened as `open` says, and the Escape key;
 * - `shot(path, screen)`: a screenshot of the screen to `path`;
 * - `errors()` (optional): the page's uncaught errors so far.
 */
export function lookSweep(title, engine) {
  describe(title, { timeout: 30 * 60_000 }, () => {
    let signedIn = null;
    const found = [];

    before(async () => {
      await engine.start();
      if (shots) await mkdir(shots, { recursive: true });
    });
    after(() => engine.stop());

    /**
     * Waits until the screen has drawn: its element is there, it is quiet (see `screenQuiet`)
     * twice in a row and no request was made in between.
     */
    async function settle(ready) {
      await until(() => engine.inPage(present, ready), { timeout: 20_000, message: ready });
      let seen = null;
      await until(
        async () => {
          const before = engine.traffic();
          const quiet =
            before !== null &&
            (await engine.inPage(screenQuiet)) &&
            (await engine.inPage(screenQuiet));
          const now = engine.traffic();
          const same = quiet && now === before && before === seen;
          seen = quiet ? now : null;
          return same;
        },
        { timeout: 20_000, message: `${ready} to settle` },
      );
    }

    /** A fresh page load when the session changed, else the router's own navigation. */
    async function visit(screen, theme) {
      const wanted = !screen.signedOut;
      if (signedIn !== wanted) {
        await engine.load(screen.path, { signedIn: wanted, theme });
        signedIn = wanted;
      } else {
        await engine.inPage(routeTo, screen.path);
      }
      await settle(screen.ready);
      assert.equal(await engine.inPage(pageTheme), theme, 'the theme applied');
      if (!(await engine.inPage(axeLoaded))) await engine.inPage(addScript, axeSource);
    }

    for (const theme of themes) {
      for (const size of sizes) {
        describe(`${theme} ${size.width}x${size.height}`, () => {
          before(async () => {
            await engine.resize(size);
            signedIn = null;
          });

          // The frame's contrast is checked on the first signed-in screen, then only the page's.
          let frameChecked = false;
          for (const screen of screens) {
            it(screen.name, async (t) => {
              await visit(screen, theme);
              let contrastScope = screen.signedOut || !frameChecked ? null : 'main';
              if (!screen.signedOut) frameChecked = true;
              if (screen.open) {
                await engine.open(screen.open);
                await settle(screen.scope);
                contrastScope = screen.scope;
              }
              const faults = await engine.inPage(lookFaults, {
                contrastScope,
                controlScope: screen.scope ?? null,
              });
              if (shots) await engine.shot(join(shots, shotName(theme, size, screen)), screen);
              if (screen.open) {
                await engine.escape();
                await until(async () => !(await engine.inPage(shown, screen.scope)), {
                  message: `${screen.name} closed`,
                });
              }
              for (const f of faults) t.diagnostic(f);
              found.push(...faults.map((f) => `${theme} ${size.width} ${screen.name}: ${f}`));
              assert.deepEqual(faults, []);
              assert.deepEqual(engine.errors?.() ?? [], []);
            });
          }
        });
      }
    }

    after(() => {
      console.log(`${title}: ${screens.length} screens in 4 looks, ${found.length} faults`);
      for (const f of found) console.log('  ' + f);
    });
  });
}
