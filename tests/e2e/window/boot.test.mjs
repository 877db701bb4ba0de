import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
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

const requests = () => fetch(`${fake.url}/__control/requests`).then((r) => r.json());

test('the page boots inside the host and asks the fake API for the session through the proxy', async () => {
  const me = await poll(
    async () => (await requests()).find((r) => r.method === 'GET' && r.path === '/api/v1/auth/me'),
    { timeout: 30000, message: 'GET /api/v1/auth/me at the fake API' },
  );
  assert.equal(me.headers['x-auth-mode'], 'bearer');
  assert.equal(me.headers.origin, undefined);
  // Signed out, the page ends on its sign-in route.
  const url = await poll(() => window.url().then((u) => (u.includes('/auth/') ? u : null)), { message: 'the sign-in route' });
  assert.match(url, /^quorvanta:\/\/quorvanta\.localhost\/auth\//);
});
