import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS } from './resources/auth.mjs';
import { startFakeApi } from './server.mjs';

describe('fake storage', () => {
  let fake;
  let token;
  const call = async (method, path, body) => {
    const res = await fetch(fake.url + path, {
      method,
      headers: {
        'Content-Type': 'application/json',
        Authorization: `Bearer ${token}`,
        'X-Organization-ID': '10',
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await res.text();
    return { status: res.status, body: text ? JSON.parse(text) : null };
  };
  const ids = async (folderId = '') =>
    (await call('GET', `/api/v1/storage/files?limit=100&folder_id=${folderId}`)).body.data.map(
      (f) => f.id,
    );

  before(async () => {
    fake = await startFakeApi();
  });
  after(() => fake.close());
  beforeEach(async () => {
    await fetch(`${fake.url}/__control/reset`, { method: 'POST' });
    const login = await fetch(`${fake.url}/api/v1/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(ACCOUNTS.member),
    });
    ({ access_token: token } = await login.json());
  });

  it('refuses to delete a folder that still holds items, and deletes it once empty', async () => {
    const refused = await call('DELETE', '/api/v1/storage/files/fd-1');
    assert.equal(refused.status, 409);
    assert.match(refused.body.error, /não está vazia/);
    assert.deepEqual(await ids('fd-1'), ['f-2']);

    assert.equal((await call('DELETE', '/api/v1/storage/files/f-2')).status, 204);
    assert.equal((await call('DELETE', '/api/v1/storage/files/fd-1')).status, 204);
    assert.ok(!(await ids()).includes('fd-1'));
  });
});
