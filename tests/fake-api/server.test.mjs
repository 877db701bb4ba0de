import assert from 'node:assert/strict';
import { mkdtemp, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS } from './resources/auth.mjs';
import { parseMultipart, startFakeApi } from './server.mjs';

describe('fake API', () => {
  let fake;
  let dir;
  const call = (path, init = {}) =>
    fetch(fake.url + path, {
      ...init,
      headers: { 'Content-Type': 'application/json', ...init.headers },
      body: init.body === undefined ? undefined : JSON.stringify(init.body),
    });

  before(async () => {
    dir = await mkdtemp(join(tmpdir(), 'fake-static-'));
    await writeFile(join(dir, 'index.html'), '<!doctype html><title>shell</title>');
    await writeFile(join(dir, 'main.js'), 'export {}');
    fake = await startFakeApi({ staticDir: dir });
  });
  after(async () => {
    await fake.close();
    await rm(dir, { recursive: true, force: true });
  });
  beforeEach(() => call('/__control/reset', { method: 'POST' }));

  it('injects failures per method and path, for N times or by prefix', async () => {
    await call('/__control/failures', {
      method: 'POST',
      body: [
        { method: 'GET', path: '/api/v1/platform/branding', status: 503, times: 2 },
        { path: '/api/v1/modules/*', html: true },
      ],
    });
    const statuses = [];
    for (let i = 0; i < 3; i++) statuses.push((await call('/api/v1/platform/branding')).status);
    assert.deepEqual(statuses, [503, 503, 200]);
    const html = await call('/api/v1/modules/active');
    assert.match(html.headers.get('content-type'), /text\/html/);
    assert.equal((await call('/api/v1/modules/active')).status, 401);
  });

  it('drops the connection when asked', async () => {
    await call('/__control/failures', {
      method: 'POST',
      body: { path: '/api/v1/auth/me', drop: true },
    });
    await assert.rejects(call('/api/v1/auth/me'));
    assert.equal((await call('/api/v1/auth/me')).status, 401);
  });

  it('logs API requests with their headers and bodies', async () => {
    await call('/api/v1/auth/login?x=1', {
      method: 'POST',
      body: { email: 'nobody@x', password: 'y' },
      headers: { 'X-Trace': 't' },
    });
    const [entry] = await (await call('/__control/requests')).json();
    assert.deepEqual(
      {
        method: entry.method,
        path: entry.path,
        query: entry.query,
        trace: entry.headers['x-trace'],
        body: entry.body,
      },
      {
        method: 'POST',
        path: '/api/v1/auth/login',
        query: { x: '1' },
        trace: 't',
        body: { email: 'nobody@x', password: 'y' },
      },
    );
  });

  it('signs in by cookie or bearer token; cookie writes need the CSRF token', async () => {
    const login = await call('/api/v1/auth/login', { method: 'POST', body: ACCOUNTS.member });
    const { access_token } = await login.json();
    const cookies = login.headers.getSetCookie().map((c) => c.split(';')[0]);
    const csrf = cookies.find((c) => c.startsWith('csrf_token=')).split('=')[1];
    const cookie = cookies.join('; ');

    assert.equal(
      (await call('/api/v1/auth/me', { headers: { Authorization: `Bearer ${access_token}` } }))
        .status,
      200,
    );
    assert.equal((await call('/api/v1/auth/me', { headers: { Cookie: cookie } })).status, 200);
    const patch = (headers) =>
      call('/api/v1/users/profile', { method: 'PATCH', body: { first_name: 'Ana' }, headers });
    assert.equal((await patch({ Cookie: cookie })).status, 403);
    assert.equal((await patch({ Cookie: cookie, 'X-CSRF-Token': csrf })).status, 200);
    assert.equal((await patch({ Authorization: `Bearer ${access_token}` })).status, 200);

    await call('/__control/expire-sessions', { method: 'POST' });
    assert.equal((await call('/api/v1/auth/me', { headers: { Cookie: cookie } })).status, 401);
    assert.equal(
      (
        await call('/api/v1/auth/refresh', {
          method: 'POST',
          body: { remember: false },
          headers: { Cookie: cookie },
        })
      ).status,
      200,
    );
    assert.equal((await call('/api/v1/auth/me', { headers: { Cookie: cookie } })).status, 200);
  });

  it('holds a request until released, then answers it as the service would then', async () => {
    const login = await call('/api/v1/auth/login', { method: 'POST', body: ACCOUNTS.member });
    const { access_token, refresh_token } = await login.json();
    const bearer = { Authorization: `Bearer ${access_token}` };
    await call('/__control/failures', {
      method: 'POST',
      body: { method: 'PATCH', path: '/api/v1/users/profile', hold: true },
    });
    const held = call('/api/v1/users/profile', {
      method: 'PATCH',
      body: { first_name: 'Ana' },
      headers: bearer,
    });
    let list = [];
    while (list.length === 0) list = await (await call('/__control/held')).json();
    assert.deepEqual(
      list.map((h) => [h.method, h.path]),
      [['PATCH', '/api/v1/users/profile']],
    );

    // Signing out ends the whole session: the held write now meets a 401, and the refresh
    // token is gone too.
    await call('/api/v1/auth/logout', { method: 'POST', body: {}, headers: bearer });
    const released = await call('/__control/release', { method: 'POST', body: {} });
    assert.deepEqual(await released.json(), { released: 1 });
    assert.equal((await held).status, 401);
    const refresh = await call('/api/v1/auth/refresh', { method: 'POST', body: { refresh_token } });
    assert.equal(refresh.status, 401);

    // The log says whose session each request carried as it arrived.
    const log = await (await call('/__control/requests')).json();
    assert.deepEqual(
      log.map((r) => [r.path, r.user]),
      [
        ['/api/v1/auth/login', null],
        ['/api/v1/users/profile', ACCOUNTS.member.email],
        ['/api/v1/auth/logout', ACCOUNTS.member.email],
        ['/api/v1/auth/refresh', null],
      ],
    );
  });

  it('serves the page with a fallback to index.html and never outside its folder', async () => {
    const get = async (path) => {
      const res = await fetch(fake.url + path);
      return [res.status, await res.text()];
    };
    assert.deepEqual(await get('/main.js'), [200, 'export {}']);
    assert.deepEqual(await get('/u/0/org/0/dashboard'), [
      200,
      '<!doctype html><title>shell</title>',
    ]);
    assert.deepEqual(await get('/..%2f..%2f..%2fetc%2fpasswd'), [
      200,
      '<!doctype html><title>shell</title>',
    ]);
  });

  it('parses multipart bodies into fields and files', () => {
    const body = Buffer.concat([
      Buffer.from('--X\r\nContent-Disposition: form-data; name="module"\r\n\r\nbranding\r\n'),
      Buffer.from(
        '--X\r\nContent-Disposition: form-data; name="file"; filename="a.png"\r\nContent-Type: image/png\r\n\r\n',
      ),
      Buffer.from([0, 255, 13, 10]),
      Buffer.from('\r\n--X--\r\n'),
    ]);
    const { fields, files } = parseMultipart(body, 'multipart/form-data; boundary=X');
    assert.deepEqual(fields, { module: 'branding' });
    assert.equal(files.length, 1);
    assert.deepEqual(
      { ...files[0], data: [...files[0].data] },
      { field: 'file', filename: 'a.png', contentType: 'image/png', data: [0, 255, 13, 10] },
    );
  });
});
