// Shared pieces of the browser end-to-end tests: the fake API serving the built page,
// Chromium on a fresh profile, polling (playwright-core does not retry assertions) and
// the desktop mode that stands in for the host's command bridge.
import { mkdtemp, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { startFakeApi } from '../../fake-api/server.mjs';
import { fakeControl } from '../fake-control.mjs';
import { removeProfile } from '../remove-profile.mjs';
import { until } from '../until.mjs';

export { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
export { until };

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, '../../..');
export const distDir = join(repoRoot, '_app/dist/frontend-angular/browser');
export const chromiumPath = '/usr/bin/chromium';

const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/** Starts the fake API on a free port, serving the built page. */
export async function startApp({ staticDir = distDir } = {}) {
  try {
    await stat(join(staticDir, 'index.html'));
  } catch {
    throw new Error(`no built page in ${staticDir}: run "npx ng build" in _app first`);
  }
  const fake = await startFakeApi({ port: 0, staticDir });
  return { ...fake, ...fakeControl(fake.url) };
}

/**
 * Stands in for the desktop host inside the page: defines the internal command bridge,
 * whose `desktop_api_request` goes to the fake API without cookies (the host keeps none),
 * with the optional base64 bodies both ways.
 */
function desktopBridge() {
  const toBytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
  const toBase64 = (bytes) => {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  };
  const calls = [];
  window.__DESKTOP_INTERNALS__ = {
    calls,
    async invoke(command, args) {
      calls.push({ command, args });
      if (command === 'capture_window_screenshot') {
        // A test gives the picture (a PNG data URL) in `screenshot`; without one the capture fails.
        const shot = window.__DESKTOP_INTERNALS__.screenshot;
        if (typeof shot !== 'string') throw new Error('No capturable window found');
        return shot;
      }
      if (command !== 'desktop_api_request') throw new Error(`unknown command ${command}`);
      const { method, url, headers, body, body_encoding, response_encoding } = args;
      const res = await fetch(url, {
        method,
        headers,
        credentials: 'omit',
        body:
          body === null || body === undefined
            ? undefined
            : body_encoding === 'base64'
              ? toBytes(body)
              : body,
      });
      const answerHeaders = {};
      res.headers.forEach((value, name) => (answerHeaders[name.toLowerCase()] = value));
      const bytes = new Uint8Array(await res.arrayBuffer());
      const text =
        response_encoding === 'base64' ? toBase64(bytes) : new TextDecoder().decode(bytes);
      return { status: res.status, ok: res.ok, headers: answerHeaders, body: text };
    },
  };
}

/**
 * Launches Chromium on a fresh profile. `desktop: true` adds the host's bridge;
 * `storage` is written to local storage before any page script runs.
 */
export async function launchBrowser({ desktop = false, storage = null } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'qv-e2e-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumFlags,
    viewport: { width: 1280, height: 850 },
    locale: 'pt-BR',
    timezoneId: 'America/Sao_Paulo',
  });
  if (storage) {
    await context.addInitScript((entries) => {
      if (sessionStorage.getItem('__seeded')) return;
      for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
      sessionStorage.setItem('__seeded', '1');
    }, storage);
  }
  if (desktop) await context.addInitScript(desktopBridge);
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  return {
    context,
    page,
    errors,
    async close() {
      await context.close();
      removeProfile(profile);
    },
  };
}

/** Waits until the page's path (and query) is the expected one; returns it. */
export function untilPath(page, expected, options = {}) {
  return until(
    () => {
      const url = new URL(page.url());
      const path = url.pathname + url.search;
      return (typeof expected === 'string' ? path === expected : expected.test(path)) && path;
    },
    { message: `path ${expected} (at ${page.url()})`, ...options },
  );
}

/** Waits for an element matching the selector to be in the page. */
export function untilElement(page, selector, options = {}) {
  return until(async () => (await page.locator(selector).count()) > 0, {
    message: `element ${selector}`,
    ...options,
  });
}
