import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
import { fakeControl } from '../fake-control.mjs';
import { imagePixels } from '../page-pixels.mjs';
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { poll, signInOnPage, startWindow } from './harness.mjs';

// Feedback with a selected area inside the host: the frame comes from capture_window_screenshot,
// so the attached PNG holds the painted block at the selection's size × the pixel ratio.
let fake;
let window;

before(async () => {
  fake = await startFakeApi({ port: 3005 });
  window = await startWindow();
});

after(async () => {
  await window?.stop();
  window?.profile.remove();
  await fake?.close();
});

const requests = () => fakeControl(fake.url).requests();

test('a dragged area over a painted block is sent as that block, taken by the host', async () => {
  await signInOnPage(window, ACCOUNTS.member);
  await poll(() => window.has('app-feedback-modal .feedback-fab'), {
    message: 'the feedback button',
  });

  // The page's own renderer leaves out elements of the feedback UI (the class below), so the
  // block can only reach the attachment through the host's picture of its window.
  await window.execute(`
    const block = document.createElement('div');
    block.className = 'modal-backdrop';
    block.style.cssText = 'position:fixed;left:300px;top:200px;width:240px;height:160px;background:#12a05c;z-index:5';
    document.body.append(block);
  `);
  // Under Xvfb the window's pixels trail the page a little: wait until the block is on screen.
  await poll(
    async () => {
      const seen = await window.run(
        `const invoke = window.__DESKTOP__?.core?.invoke ?? window.__DESKTOP_INTERNALS__.invoke;
         const shot = await invoke.call(window.__DESKTOP__?.core ?? window.__DESKTOP_INTERNALS__, 'capture_window_screenshot', {});
         const point = [Math.round(420 * devicePixelRatio), Math.round(280 * devicePixelRatio)];
         return (await (${imagePixels})([shot, [point]])).at[0].join();`,
      );
      return seen.ok && seen.value === '18,160,92,255';
    },
    { message: 'the block in the window picture' },
  );
  await window.click('app-feedback-modal .feedback-fab');
  await poll(() => window.has('app-feedback-compose .capture'), { message: 'the dialog' });
  await window.click('app-feedback-compose .capture');
  await poll(() => window.has('app-feedback-selection'), {
    timeout: 20000,
    message: 'the selection layer',
  });
  await window.drag([320, 220], [520, 320]);
  await poll(() => window.has('app-feedback-compose img'), {
    timeout: 20000,
    message: 'the attached area',
  });
  await window.type('app-feedback-compose textarea', 'O bloco verde está desalinhado');
  await window.click('app-feedback-compose button[type=submit]');

  const post = await poll(
    async () =>
      (await requests()).find((r) => r.method === 'POST' && r.path === '/api/v1/feedbacks'),
    {
      timeout: 20000,
      message: 'the feedback post',
    },
  );
  const ratio = await window.execute('return window.devicePixelRatio || 1;');
  const [width, height] = [Math.round(200 * ratio), Math.round(100 * ratio)];
  const points = [
    [4, 4],
    [width >> 1, height >> 1],
    [width - 4, height - 4],
  ];
  const decoded = await window.run(`return await (${imagePixels})(args);`, [
    post.body.screenshot_data,
    points,
  ]);
  assert.ok(decoded.ok, decoded.error);
  assert.deepEqual([decoded.value.width, decoded.value.height], [width, height]);
  for (const [r, g, b] of decoded.value.at) {
    assert.ok(
      Math.abs(r - 0x12) <= 3 && Math.abs(g - 0xa0) <= 3 && Math.abs(b - 0x5c) <= 3,
      `block colour, got ${r},${g},${b}`,
    );
  }
});
