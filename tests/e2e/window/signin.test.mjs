import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startFakeApi } from '../../fake-api/server.mjs';
import { fakeControl } from '../fake-control.mjs';
import { poll, startWindow } from './harness.mjs';

// Signing in inside the host: the tokens ride as bearer tokens through desktop_api_request, the
// frame shows, and the update banner appears when the loopback update server offers more.
let fake;
let updates;
let window;

before(async () => {
  fake = await startFakeApi({ port: 3005 });
  updates = createServer((req, res) => {
    if (req.url !== '/downloads/latest.json') return res.writeHead(404).end();
    res.writeHead(200, { 'content-type': 'application/json' }).end(
      JSON.stringify({
        version: '0.2.0',
        notes: 'Novidades <b>importantes</b>',
        pub_date: '2026-12-01T12:00:00Z',
        platforms: {
          'windows-x86_64': { url: 'http://127.0.0.1:39103/pkg', signature: 'unused-by-the-check' },
        },
      }),
    );
  });
  await new Promise((done) => updates.listen(39103, '127.0.0.1', done));
  window = await startWindow();
});

after(async () => {
  await window?.stop();
  window?.profile.remove();
  await fake?.close();
  await new Promise((done) => updates.close(done));
});

const requests = () => fakeControl(fake.url).requests();

test('signing in lands on the workspace, later requests carry the bearer token and the banner offers the update', async () => {
  await poll(() => window.url().then((u) => u.includes('/auth/login')), {
    timeout: 30000,
    message: 'the sign-in page',
  });
  await window.settled();
  await poll(
    () =>
      window.execute(
        'return !!document.querySelector("input[type=email]") && !!document.querySelector("app-password-field input");',
      ),
    { message: 'the form' },
  );
  await window.type('input[type=email]', 'ana@quorvanta.test');
  await window.type('app-password-field input', 'Senha#2026');
  await window.click('button[type=submit]');

  const url = await poll(
    () => window.url().then((u) => (/\/u\/0\/org\/\d+\//.test(u) ? u : null)),
    {
      timeout: 30000,
      message: 'the workspace',
    },
  );
  assert.match(url, /^quorvanta:\/\/quorvanta\.localhost\/u\/0\/org\/0\/dashboard/);

  const token = await window.execute(
    'return localStorage.getItem("quorvanta.desktop_access_token");',
  );
  assert.ok(token, 'the access token is kept in the profile');
  const log = await requests();
  const login = log.findIndex((r) => r.method === 'POST' && r.path === '/api/v1/auth/login');
  assert.ok(login >= 0);
  const later = log.slice(login + 1);
  assert.ok(later.length > 0);
  for (const r of later) {
    assert.equal(r.headers['x-auth-mode'], 'bearer', r.path);
    assert.equal(r.headers.authorization, `Bearer ${token}`, r.path);
    assert.equal(r.headers.cookie, undefined, r.path);
  }

  const banner = await poll(
    () =>
      window
        .execute('return document.querySelector("app-update-banner")?.textContent ?? "";')
        .then((t) => (t.includes('0.2.0') ? t : null)),
    { timeout: 20000, message: 'the update banner' },
  );
  assert.match(banner, /0\.2\.0/);
  assert.equal(
    await window.execute('return !!document.querySelector("app-update-banner b");'),
    false,
  );

  if (process.env.QV_E2E_SHOTS) {
    mkdirSync(process.env.QV_E2E_SHOTS, { recursive: true });
    writeFileSync(join(process.env.QV_E2E_SHOTS, 'frame.png'), await window.screenshot());
  }
});
