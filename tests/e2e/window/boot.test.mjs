import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
import { fakeControl } from '../fake-control.mjs';
import { poll, startWindow } from './harness.mjs';

// The test build's third API server is the local one on port 3005; the first two are closed
// loopback ports, so every request also exercises the fallback.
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

test('the page boots inside the host and reaches the fake API through the proxy', async () => {
  const branding = await poll(
    async () =>
      (await requests()).find((r) => r.method === 'GET' && r.path === '/api/v1/platform/branding'),
    { timeout: 30000, message: 'GET /api/v1/platform/branding at the fake API' },
  );
  assert.equal(branding.headers['x-auth-mode'], 'bearer');
  assert.equal(branding.headers.origin, undefined);
  // With no stored token nobody is signed in: the page shows the sign-in route without asking.
  const url = await poll(() => window.url().then((u) => (u.includes('/auth/') ? u : null)), {
    message: 'the sign-in route',
  });
  assert.ok(
    !(await requests()).some((r) => r.path === '/api/v1/auth/me'),
    'no session request without a token',
  );
  assert.match(url, /^quorvanta:\/\/quorvanta\.localhost\/auth\//);
});

test("the page's fonts come from the program itself, every family and weight the screens use", async () => {
  await window.settled();
  const faces = [
    ['Plus Jakarta Sans', [400, 500, 600, 700, 800]],
    ['Outfit', [400, 500, 600, 700, 800]],
    ['DM Mono', [400, 500]],
  ].flatMap(([family, weights]) => weights.map((weight) => `${weight} 16px "${family}"`));
  const loaded = await window.run(
    `const loaded = [];
     for (const font of args[0]) {
       // "ç" and "ã" come from the latin file, "ő" from latin-ext.
       for (const text of ['Ação', 'ő']) {
         const faces = await document.fonts.load(font, text);
         if (faces.length && faces.every((f) => f.status === 'loaded')) loaded.push(font + ' ' + text);
       }
     }
     const foreign = performance.getEntriesByType('resource')
       .map((entry) => entry.name)
       .filter((address) => !address.startsWith(location.origin + '/'));
     return { loaded, foreign };`,
    [faces],
  );
  assert.deepEqual(loaded, {
    ok: true,
    value: {
      loaded: faces.flatMap((font) => [`${font} Ação`, `${font} ő`]),
      foreign: [],
    },
  });
});
