// The look sweep in the real window (see `lookSweep`), at the window's default size and at its
// smallest, against the fake API: axe and the other checks run inside the web view itself.
import { writeFile } from 'node:fs/promises';

import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { startFakeApi } from '../../fake-api/server.mjs';
import { lookSweep } from '../look-sweep.mjs';
import { poll, startWindow } from './harness.mjs';

const ORIGIN = 'quorvanta://quorvanta.localhost';

let fake;
let window;

/**
 * Runs an in-page function in the web view and answers its value. It is started by one script
 * call and its result read by later ones, which keeps each call short.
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

lookSweep('look sweep in the window', {
  async start() {
    fake = await startFakeApi({ port: 3005 });
    window = await startWindow();
    await window.settled();
  },
  async stop() {
    await window?.stop();
    window?.profile.remove();
    await fake?.close();
  },
  async resize(size) {
    await window.setRect(size);
    await poll(
      () =>
        window.execute('return innerWidth === arguments[0] && innerHeight === arguments[1];', [
          size.width,
          size.height,
        ]),
      { message: `a ${size.width}x${size.height} view` },
    );
  },
  async load(path, { signedIn, theme }) {
    await window.execute(
      `localStorage.clear();
       localStorage.setItem('quorvanta.theme', arguments[0]);
       localStorage.setItem('quorvanta.sidebar.compact', 'false');`,
      [theme],
    );
    if (signedIn) await signIn();
    await load(ORIGIN + path);
  },
  inPage,
  // Only requests that reach the fake are seen.
  traffic: () => fake.api.log.length,
  // A click (or double click) on the element the screen names.
  open({ click, clickText, dblclick }) {
    return window.execute(
      `const [selector, text, double] = arguments;
       const el = [...document.querySelectorAll(selector)].find(
         (e) => !text || e.textContent.includes(text));
       if (double) el.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
       else el.click();`,
      [click ?? clickText?.[0] ?? dblclick, clickText?.[1] ?? '', !!dblclick],
    );
  },
  escape: () => window.press('\uE00C'),
  // The host's own capture: WebDriver's screenshot now and then never answers.
  async shot(path) {
    const png = await inPage(function capture() {
      return window.__DESKTOP_INTERNALS__.invoke('capture_window_screenshot');
    });
    await writeFile(path, Buffer.from(png.slice(png.indexOf(',') + 1), 'base64'));
  },
});
