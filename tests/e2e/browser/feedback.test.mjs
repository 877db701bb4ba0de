// Feedback from the frame: the seeded answer behind the bell, a message with a selected area
// (rendered by the page in a browser, taken by the host inside it), and a list failure that
// must not be answered from the device.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';
import { desktopSession } from '../fake-control.mjs';
import { imagePixels } from '../page-pixels.mjs';

const bell = 'app-topbar .bell';
const badge = `${bell} .badge`;

describe('feedback', () => {
  let app;
  let browser;

  before(async () => {
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });
  const closeBrowser = async () => {
    await browser?.close();
    browser = null;
  };

  async function signedIn({ desktop = false } = {}) {
    await app.reset();
    if (desktop) {
      const { tokens } = await app.signIn(ACCOUNTS.member);
      browser = await launchBrowser({
        desktop,
        storage: desktopSession(tokens),
      });
    } else {
      browser = await launchBrowser();
      await browser.context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
    }
    const { page } = browser;
    await page.goto(app.url + '/');
    await untilPath(page, '/u/0/org/0/dashboard');
    return page;
  }

  /** The last feedback the fake received. */
  const lastPost = () =>
    until(
      async () =>
        (await app.requests())
          .filter((r) => r.method === 'POST' && r.path === '/api/v1/feedbacks')
          .at(-1),
      {
        message: 'the feedback post',
      },
    );

  /** Width, height and the RGBA of a few points of a PNG data URL, decoded by the page. */
  const pixelsOf = (page, url, points) => page.evaluate(imagePixels, [url, points]);

  async function dragArea(page, from, to) {
    await untilElement(page, 'app-feedback-selection');
    await page.mouse.move(from[0], from[1]);
    await page.mouse.down();
    await page.mouse.move((from[0] + to[0]) / 2, (from[1] + to[1]) / 2);
    await page.mouse.move(to[0], to[1]);
    await page.mouse.up();
    await untilElement(page, 'app-feedback-compose img');
  }

  it('opens the seeded answer from the drawer, expanded in the history, with the count dropped', async (t) => {
    t.after(closeBrowser);
    const page = await signedIn();
    await until(async () => (await page.textContent(badge).catch(() => null))?.trim() === '1', {
      message: 'one unread answer',
    });
    await page.click(bell);
    const entry = 'app-notifications-drawer .entry[data-feedback-id="1"]';
    await untilElement(page, entry);
    assert.match(
      await page.textContent(entry),
      /Nova resposta ao seu feedback[\s\S]*Corrigimos o cálculo[\s\S]*03\/03\/2026, 14:40/,
    );
    await page.click(entry);
    await untilElement(page, 'app-feedback-modal [role="dialog"][data-mode="history"]');
    await untilElement(page, 'app-feedback-history [data-feedback-id="1"] [aria-expanded="true"]');
    assert.match(
      await page.textContent('app-feedback-history [data-feedback-id="1"]'),
      /RESPOSTA DA PLATAFORMA[\s\S]*Respondido em 03\/03\/2026, 14:40/,
    );
    await until(async () => (await page.locator(badge).count()) === 0, {
      message: 'the badge gone',
    });
    const marks = (await app.requests()).filter(
      (r) => r.method === 'PATCH' && r.path === '/api/v1/feedbacks/1/response-viewed',
    );
    assert.equal(marks.length, 1);
  });

  it('sends a message with an area rendered by the page, and shows a later list failure as such', async (t) => {
    t.after(closeBrowser);
    const page = await signedIn();
    // A block of a known colour to select.
    await page.evaluate(() => {
      const block = document.createElement('div');
      block.id = 'painted';
      block.style.cssText =
        'position:fixed;left:300px;top:200px;width:240px;height:160px;background:#12a05c;z-index:5';
      document.body.append(block);
    });
    await page.click('app-feedback-modal .feedback-fab');
    await page.click('app-feedback-compose .capture');
    await dragArea(page, [320, 220], [520, 320]);
    await page.click('app-feedback-compose label.chip:has-text("Ideia")');
    await page.fill('app-feedback-compose textarea', '  Destacar o bloco verde no painel  ');
    await page.click('app-feedback-compose button[type="submit"]');
    const post = await lastPost();
    assert.equal(post.body.type, 'idea');
    assert.equal(post.body.message, 'Destacar o bloco verde no painel');
    assert.equal(post.body.page_path, '/u/0/org/0/dashboard');
    const shot = await pixelsOf(page, post.body.screenshot_data, [
      [10, 10],
      [190, 90],
    ]);
    assert.deepEqual([shot.width, shot.height], [200, 100]);
    for (const [r, g, b] of shot.at)
      assert.ok(
        Math.abs(r - 0x12) < 8 && Math.abs(g - 0xa0) < 8 && Math.abs(b - 0x5c) < 8,
        `${r},${g},${b}`,
      );
    await until(
      async () => (await page.textContent('app-feedback-modal .feedback-fab')).includes('Enviado!'),
      { message: 'Enviado!' },
    );
    assert.equal(await page.locator('app-feedback-modal [role="dialog"]').count(), 0);

    // The list loaded fine before; now the server fails it, and no stored copy stands in.
    await app.fail({
      method: 'GET',
      path: '/api/v1/feedbacks/mine',
      status: 503,
      body: { error: 'unavailable' },
      times: 0,
    });
    await page.click(bell);
    await untilElement(page, 'app-notifications-drawer .state .mark');
    assert.match(
      await page.textContent('app-notifications-drawer .state'),
      /Não foi possível atualizar as notificações/,
    );
    assert.equal(await page.locator('app-notifications-drawer .entry').count(), 0);
  });

  it('inside the host, the area comes from the window picture at its own scale', async (t) => {
    t.after(closeBrowser);
    const page = await signedIn({ desktop: true });
    // The host's picture of the client area at 1.25: left half blue, right half orange.
    await page.evaluate(() => {
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(innerWidth * 1.25);
      canvas.height = Math.round(innerHeight * 1.25);
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = '#1040e0';
      ctx.fillRect(0, 0, canvas.width / 2, canvas.height);
      ctx.fillStyle = '#f08020';
      ctx.fillRect(canvas.width / 2, 0, canvas.width / 2, canvas.height);
      window.__DESKTOP_INTERNALS__.screenshot = canvas.toDataURL('image/png');
    });
    await page.click('app-feedback-modal .feedback-fab');
    await page.click('app-feedback-compose .capture');
    // 40 × 20 across the middle line: half blue, half orange.
    await dragArea(page, [620, 300], [660, 320]);
    await page.fill('app-feedback-compose textarea', 'Captura feita pelo aplicativo');
    await page.click('app-feedback-compose button[type="submit"]');
    const post = await lastPost();
    const shot = await pixelsOf(page, post.body.screenshot_data, [
      [5, 10],
      [44, 10],
    ]);
    assert.deepEqual([shot.width, shot.height], [50, 25]);
    assert.deepEqual(shot.at, [
      [0x10, 0x40, 0xe0, 255],
      [0xf0, 0x80, 0x20, 255],
    ]);
    const commands = await page.evaluate(() =>
      window.__DESKTOP_INTERNALS__.calls.map((c) => c.command),
    );
    assert.ok(commands.includes('capture_window_screenshot'));
    assert.equal(post.headers.authorization?.startsWith('Bearer '), true);
  });
});
