// Drives the test build of the host in a real window: WebKitWebDriver launches it under the
// current display (run these tests under xvfb-run). Plain WebDriver over HTTP, no client library.
import { spawn } from 'node:child_process';
import {
  mkdtempSync,
  mkdirSync,
  readdirSync,
  writeFileSync,
  chmodSync,
  readFileSync,
  existsSync,
} from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { removeProfile } from '../remove-profile.mjs';
import { until } from '../until.mjs';
import { closeLikeWindowManager } from './x11-close.mjs';

const root = resolve(import.meta.dirname, '../../..');
export const hostBinary = process.env.QV_E2E_BINARY ?? join(root, 'desktop/build-e2e/quorvanta');

export function freePort() {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolvePort(port));
    });
  });
}

// The window's answers come over HTTP: by default it is given longer, and asked less often.
export const poll = (check, { timeout = 15000, interval = 100, message } = {}) =>
  until(check, { timeout, interval, message });

// A profile folder for one program; reuse it to start the program again with the same data.
export function makeProfile() {
  const dir = mkdtempSync(join(tmpdir(), 'qv-window-'));
  return {
    dir,
    env: { XDG_DATA_HOME: join(dir, 'data'), XDG_CACHE_HOME: join(dir, 'cache') },
    remove: () => removeProfile(dir),
  };
}

// Points the XDG download directory of the program at a folder of the test's profile.
export function downloadProfile() {
  const profile = makeProfile();
  const config = join(profile.dir, 'config');
  const downloads = join(profile.dir, 'downloads');
  mkdirSync(config, { recursive: true });
  writeFileSync(join(config, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  profile.env.XDG_CONFIG_HOME = config;
  return { profile, downloads };
}

// Finished downloads only: the host writes into a hidden file of its own until one is complete.
export const listDownloads = (dir) => {
  try {
    return readdirSync(dir)
      .filter((name) => !name.startsWith('.quorvanta-download-'))
      .sort();
  } catch {
    return [];
  }
};

async function request(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await response.json();
  if (!response.ok)
    throw new Error(
      `${method} ${path}: ${json.value?.error ?? response.status} ${json.value?.message ?? ''}`,
    );
  return json.value;
}

// Starts the program through WebKitWebDriver. The program's exit status is written by a small
// wrapper, so tests can check how it ended.
export async function startWindow({ profile = makeProfile(), env = {} } = {}) {
  const port = await freePort();
  const exitFile = join(profile.dir, `exit-${port}`);
  const stderrFile = join(profile.dir, `stderr-${port}`);
  const wrapper = join(profile.dir, `launch-${port}.sh`);
  writeFileSync(
    wrapper,
    `#!/bin/sh\n"${hostBinary}" "$@" 2>>"${stderrFile}"\necho $? > "${exitFile}"\n`,
  );
  chmodSync(wrapper, 0o755);
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, ...profile.env, ...env },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let driverLog = '';
  driver.stderr.on('data', (chunk) => (driverLog += chunk));
  const base = `http://127.0.0.1:${port}`;
  await poll(() => fetch(`${base}/status`).then((r) => r.ok), { message: 'WebKitWebDriver' });
  const created = await request(base, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: wrapper, args: [] } } },
  });
  const session = `/session/${created.sessionId}`;

  const window = {
    profile,
    stderr: () => (existsSync(stderrFile) ? readFileSync(stderrFile, 'utf8') : ''),
    driverLog: () => driverLog,
    exitStatus: () => (existsSync(exitFile) ? Number(readFileSync(exitFile, 'utf8').trim()) : null),
    execute: (script, args = []) =>
      request(base, 'POST', `${session}/execute/sync`, { script, args }),
    executeAsync: (script, args = []) =>
      request(base, 'POST', `${session}/execute/async`, { script, args }),
    // Runs `body` (an async function's body text with `args`) in the page and returns its result.
    run: (body, args = []) =>
      request(base, 'POST', `${session}/execute/async`, {
        script: `const done = arguments[arguments.length - 1];
          (async (...args) => { ${body} })(...Array.from(arguments).slice(0, -1))
            .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error && error.message ? error.message : error) }));`,
        args,
      }),
    url: () => request(base, 'GET', `${session}/url`),
    // Writes `entries` to the page's local storage (for example `desktopSession(tokens)`).
    store: (entries) =>
      window.execute(
        'for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, value);',
        [entries],
      ),
    // Whether an element matches `css`, and the text of the first one ('' without one).
    has: (css) => window.execute('return !!document.querySelector(arguments[0]);', [css]),
    text: (css) =>
      window.execute('return document.querySelector(arguments[0])?.textContent ?? "";', [css]),
    // The page has drawn a screen of a route (the root alone is drawn before its router has
    // moved off the boot document) and its router has settled (the same URL twice in a row).
    async settled() {
      let last = null;
      return poll(
        async () => {
          const rendered = await window.execute(
            `const routed = document.querySelector('app-root > router-outlet')?.nextElementSibling;
             return !!routed && routed.localName !== 'app-toast-container';`,
          );
          const url = await window.url();
          const same = rendered && url === last;
          last = url;
          return same ? url : null;
        },
        { timeout: 30000, interval: 300, message: 'the page to settle' },
      );
    },
    navigate: (url) => request(base, 'POST', `${session}/url`, { url }),
    refresh: () => request(base, 'POST', `${session}/refresh`, {}),
    rect: () => request(base, 'GET', `${session}/window/rect`),
    setRect: (rect) => request(base, 'POST', `${session}/window/rect`, rect),
    find: async (css) =>
      Object.values(
        await request(base, 'POST', `${session}/element`, { using: 'css selector', value: css }),
      )[0],
    async type(css, text) {
      const id = await window.find(css);
      await request(base, 'POST', `${session}/element/${id}/clear`, {}).catch(() => null);
      await request(base, 'POST', `${session}/element/${id}/value`, { text });
    },
    async click(css) {
      await request(base, 'POST', `${session}/element/${await window.find(css)}/click`, {});
    },
    // Picks the file at `path` for the file input `css` the way the picker would: the input,
    // hidden behind the page's own button, is shown so that WebDriver can type into it.
    async pickFile(css, path) {
      await window.execute(
        `const input = document.querySelector(arguments[0]);
         input.classList.remove('sr-only');
         Object.assign(input.style, {
           display: 'block', opacity: '1', position: 'static', width: '200px', height: '30px',
         });`,
        [css],
      );
      await window.type(css, path);
    },
    // Later commands run in the frame `css` finds, until `parentFrame()`.
    async frame(css) {
      const id = await window.execute(
        'return Array.from(window.frames).indexOf(document.querySelector(arguments[0])?.contentWindow);',
        [css],
      );
      await request(base, 'POST', `${session}/frame`, { id });
    },
    parentFrame: () => request(base, 'POST', `${session}/frame/parent`, {}),
    windowHandles: () => request(base, 'GET', `${session}/window/handles`),
    // Presses the left button at `from`, moves to `to` in a few steps and releases (viewport pixels).
    async drag(from, to, steps = 4) {
      const moves = Array.from({ length: steps }, (_, i) => ({
        type: 'pointerMove',
        duration: 30,
        x: Math.round(from[0] + ((to[0] - from[0]) * (i + 1)) / steps),
        y: Math.round(from[1] + ((to[1] - from[1]) * (i + 1)) / steps),
      }));
      await request(base, 'POST', `${session}/actions`, {
        actions: [
          {
            type: 'pointer',
            id: 'mouse',
            parameters: { pointerType: 'mouse' },
            actions: [
              { type: 'pointerMove', duration: 0, x: from[0], y: from[1] },
              { type: 'pointerDown', button: 0 },
              ...moves,
              { type: 'pointerUp', button: 0 },
            ],
          },
        ],
      });
      await request(base, 'DELETE', `${session}/actions`).catch(() => null);
    },
    // Presses and releases one key on whatever has the focus (a WebDriver key value: "\uE00C" is Esc).
    async press(key) {
      await request(base, 'POST', `${session}/actions`, {
        actions: [
          {
            type: 'key',
            id: 'keyboard',
            actions: [
              { type: 'keyDown', value: key },
              { type: 'keyUp', value: key },
            ],
          },
        ],
      });
      await request(base, 'DELETE', `${session}/actions`).catch(() => null);
    },
    screenshot: async () =>
      Buffer.from(await request(base, 'GET', `${session}/screenshot`), 'base64'),
    closeWindow: () => request(base, 'DELETE', `${session}/window`).catch(() => null),
    // The close button of the title bar, as the window manager sends it.
    closeFromTitleBar: () => closeLikeWindowManager('Quorvanta'),
    async stop() {
      await request(base, 'DELETE', session).catch(() => null);
      driver.kill();
      await new Promise((done) => (driver.exitCode !== null ? done() : driver.once('exit', done)));
    },
    // Closes the window as its user would, waits for the program to end and stops the driver;
    // answers the exit status.
    async quit() {
      await window.closeWindow();
      const status = await window.waitForExit();
      await window.stop();
      return status;
    },
    async waitForExit(timeout = 60000) {
      return poll(() => (window.exitStatus() !== null ? { status: window.exitStatus() } : null), {
        timeout,
        message: 'the program to exit',
      }).then((r) => r.status);
    },
  };
  return window;
}

/**
 * Signs `account` in on the sign-in page the program shows, then waits for a workspace and for
 * the page to settle. A remembered account asks for its password only; another user first picks
 * "switch account".
 */
export async function signInOnPage(window, account) {
  await poll(() => window.url().then((u) => u.includes('/auth/login')), {
    timeout: 30000,
    message: 'the sign-in page',
  });
  await window.settled();
  await poll(() => window.has('app-password-field input'), { message: 'the form' });
  if (await window.has('.switch-account')) {
    await window.click('.switch-account');
    await poll(() => window.has('input[type=email]'), { message: 'the e-mail field' });
  }
  await window.type('input[type=email]', account.email);
  await window.type('app-password-field input', account.password);
  await window.click('button[type=submit]');
  await poll(() => window.url().then((u) => u.includes('/u/0/')), {
    timeout: 30000,
    message: 'the workspace',
  });
  await window.settled();
}

// Calls a host command from the page and returns { ok, value } or { ok: false, error }.
export function invoke(window, command, args = {}) {
  return window.run(`return await window.__DESKTOP_INTERNALS__.invoke(args[0], args[1]);`, [
    command,
    args,
  ]);
}
