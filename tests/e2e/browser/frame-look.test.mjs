// What the frame looks like in both themes: the kit's buttons are styled, and the
// toasts and the environment badge keep readable contrast.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

/**
 * In the page: the element's text colour and the colour behind it (translucent
 * backgrounds composed over their ancestors), each as [r, g, b] bytes, and their
 * WCAG contrast ratio. Colours are read back through a canvas pixel, so every CSS
 * colour syntax (color-mix included) comes out the same way.
 */
function measure(selector) {
  const el = document.querySelector(selector);
  if (!el) return null;
  const ctx = Object.assign(document.createElement('canvas'), {
    width: 1,
    height: 1,
  }).getContext('2d', {
    willReadFrequently: true,
  });
  const rgba = (css) => {
    ctx.clearRect(0, 0, 1, 1);
    ctx.fillStyle = css;
    ctx.fillRect(0, 0, 1, 1);
    const [r, g, b, a] = ctx.getImageData(0, 0, 1, 1).data;
    return [r, g, b, a / 255];
  };
  const layers = [];
  for (let node = el; node; node = node.parentElement) {
    const bg = rgba(getComputedStyle(node).backgroundColor);
    if (bg[3] > 0) layers.push(bg);
    if (bg[3] >= 1) break;
  }
  let back = [255, 255, 255];
  for (const [r, g, b, a] of layers.reverse())
    back = [r, g, b].map((c, i) => c * a + back[i] * (1 - a));
  const [fr, fg, fb, fa] = rgba(getComputedStyle(el).color);
  const fore = [fr, fg, fb].map((c, i) => c * fa + back[i] * (1 - fa));
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((c) => {
      const s = c / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [luminance(fore), luminance(back)].sort((x, y) => y - x);
  return { fore, back, ratio: (hi + 0.05) / (lo + 0.05) };
}

describe('frame look', () => {
  let app;
  let browser;

  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  for (const theme of ['light', 'dark']) {
    it(`${theme} theme: styled kit buttons, readable toast and badge`, async () => {
      await browser?.close();
      browser = await launchBrowser({
        storage: {
          'quorvanta.theme': theme,
          'quorvanta.sidebar.compact': 'false',
        },
      });
      const { page, context } = browser;
      await context.request.post(app.url + '/api/v1/auth/login', {
        data: ACCOUNTS.member,
      });
      await page.goto(app.url + '/');
      await untilPath(page, '/u/0/org/0/dashboard');
      await untilElement(page, 'app-sidebar .env');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), theme);

      const badge = await page.evaluate(measure, 'app-sidebar .env');
      assert.ok(badge.ratio >= 4.5, `badge contrast ${badge.ratio.toFixed(2)}`);

      // From 721 to 980 px the full sidebar is narrower: its badges stay whole inside it.
      await page.setViewportSize({ width: 900, height: 850 });
      await until(
        () =>
          page.evaluate(
            () => document.querySelector('app-shell .side').getBoundingClientRect().width === 220,
          ),
        { message: 'the 220 px sidebar' },
      );
      const cut = await page.evaluate(() => {
        const edge = document.querySelector('app-shell .side').getBoundingClientRect().right;
        return [
          ...document.querySelectorAll(
            'app-sidebar .env, app-main-navigation :is(.count, .status)',
          ),
        ]
          .filter(
            (b) => b.getBoundingClientRect().right > edge - 4 || b.scrollWidth > b.clientWidth,
          )
          .map((b) => b.textContent.trim());
      });
      assert.deepEqual(cut, [], 'badges cut at 900 px');
      for (const selector of ['app-main-navigation .status', 'app-main-navigation .count']) {
        if (!(await page.locator(selector).count())) continue;
        const m = await page.evaluate(measure, selector);
        assert.ok(m.ratio >= 4.5, `${selector} contrast ${m.ratio.toFixed(2)}`);
      }
      await page.setViewportSize({ width: 1280, height: 850 });

      await page.click('app-workspace-picker .picker-trigger');
      await page.click('app-workspace-picker .menu-create');
      await untilElement(page, 'app-create-organization-modal .submit-button');
      await page.fill('#org-name', 'Padaria Aurora');
      await until(() => page.isEnabled('button[form="create-organization-form"]'), {
        message: 'submit enabled',
      });

      // A button the browser draws by default has a 2 px outset grey border and
      // "buttonface" behind it; the kit's have their own colours and rounded corners.
      const looks = await page.evaluate(() => {
        const plain = document.body.appendChild(document.createElement('button'));
        const style = (el) => {
          const s = getComputedStyle(el);
          return {
            bg: s.backgroundColor,
            color: s.color,
            radius: parseFloat(s.borderTopLeftRadius),
            weight: s.fontWeight,
          };
        };
        const result = {
          plain: style(plain),
          primary: style(document.querySelector('app-create-organization-modal .submit-button')),
          secondary: style(
            document.querySelector('app-create-organization-modal .secondary-button'),
          ),
        };
        plain.remove();
        return result;
      });
      for (const kind of ['primary', 'secondary']) {
        assert.notEqual(looks[kind].bg, looks.plain.bg, `${kind} background`);
        assert.ok(looks[kind].radius >= 6, `${kind} radius`);
        assert.equal(looks[kind].weight, '700', `${kind} weight`);
      }
      assert.notEqual(looks.primary.bg, looks.secondary.bg);
      for (const selector of [
        '.submit-button',
        '.secondary-button',
        '.form-field__label',
        '.dialog-heading p',
      ]) {
        const m = await page.evaluate(measure, `app-create-organization-modal ${selector}`);
        assert.ok(m.ratio >= 4.5, `${selector} contrast ${m.ratio.toFixed(2)}`);
      }

      // A failed creation shows an error toast.
      await app.fail({
        method: 'POST',
        path: '/api/v1/organizations',
        status: 500,
      });
      await page.click('button[form="create-organization-form"]');
      await untilElement(page, 'app-toast-container .toast-card .toast-message');
      const toast = await page.evaluate(measure, 'app-toast-container .toast-card .toast-message');
      assert.ok(toast.ratio >= 4.5, `toast contrast ${toast.ratio.toFixed(2)}`);
      const shot = process.env.QV_E2E_SHOTS;
      if (shot) {
        // The toast slides in; the picture waits for it to stand still.
        await page.evaluate(() =>
          Promise.all(
            document
              .querySelector('app-toast-container .toast-card')
              .getAnimations({ subtree: true })
              .filter((a) => a.effect?.getComputedTiming().iterations !== Infinity)
              .map((a) => a.finished),
          ),
        );
        await page.screenshot({ path: `${shot}/frame-look-${theme}.png` });
      }
      await until(async () => (await page.locator('#org-name').count()) === 1, {
        message: 'dialog kept',
      });
    });
  }
});
