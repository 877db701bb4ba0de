import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS } from './resources/auth.mjs';
import { startFakeApi } from './server.mjs';

describe('fake devices, user settings and feedback', () => {
  let fake;
  const signIn = async () => {
    const res = await fetch(`${fake.url}/api/v1/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(ACCOUNTS.member),
    });
    return (await res.json()).access_token;
  };
  const call = async (token, path, { method = 'GET', body } = {}) => {
    const res = await fetch(fake.url + path, {
      method,
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return { status: res.status, body: res.status === 204 ? null : await res.json() };
  };

  before(async () => {
    fake = await startFakeApi();
  });
  after(() => fake.close());
  beforeEach(() => fetch(`${fake.url}/__control/reset`, { method: 'POST' }));

  it('lists a device per session, marks the asking one, and ends another one for good', async () => {
    const first = await signIn();
    const second = await signIn();
    const { body } = await call(second, '/api/v1/auth/devices');
    assert.equal(body.data.length, 3);
    assert.deepEqual(body.data.filter((d) => d.current).length, 1);
    const other = body.data.find((d) => !d.current && d.id !== 'dev-celular-ana');
    assert.equal(
      (
        await call(second, `/api/v1/auth/devices/${encodeURIComponent(other.id)}`, {
          method: 'DELETE',
        })
      ).status,
      200,
    );
    assert.equal((await call(first, '/api/v1/auth/me')).status, 401);
    assert.equal((await call(second, '/api/v1/auth/devices')).body.data.length, 2);
    assert.equal(
      (await call(second, '/api/v1/auth/devices/dev-nenhum', { method: 'DELETE' })).status,
      404,
    );
  });

  it('keeps the user profile setting and the phone of the user record', async () => {
    const token = await signIn();
    const value = { fullName: 'Ana Souza', phone: '11 99999-0000' };
    await call(token, '/api/v1/settings/user', {
      method: 'POST',
      body: { key: 'user_profile', module_name: 'profile', value },
    });
    const { body } = await call(token, '/api/v1/settings/user?module=profile');
    assert.deepEqual(body.data, [{ key: 'user_profile', module_name: 'profile', value }]);
    const patched = await call(token, '/api/v1/users/profile', {
      method: 'PATCH',
      body: { phone: '11 99999-0000' },
    });
    assert.equal(patched.body.phone, '11 99999-0000');
  });

  it('seeds one answered unread feedback, takes new ones and marks answers read', async () => {
    const token = await signIn();
    const mine = (await call(token, '/api/v1/feedbacks/mine?limit=50')).body.data;
    assert.deepEqual(
      mine.map((f) => [f.id, Boolean(f.admin_response), f.response_unread]),
      [
        [2, false, false],
        [1, true, true],
      ],
    );
    const short = await call(token, '/api/v1/feedbacks', {
      method: 'POST',
      body: { type: 'bug', message: ' curto ' },
    });
    assert.equal(short.status, 400);
    const sent = await call(token, '/api/v1/feedbacks', {
      method: 'POST',
      body: {
        type: 'praise',
        message: 'Muito bom o painel',
        page_path: '/u/0/org/0/dashboard',
        screenshot_data: 'data:image/png;base64,AA==',
      },
    });
    assert.equal(sent.status, 201);
    assert.equal(
      (await call(token, '/api/v1/feedbacks/1/response-viewed', { method: 'PATCH', body: {} })).body
        .data.response_unread,
      false,
    );
    assert.equal(
      (await call(token, '/api/v1/feedbacks/999/response-viewed', { method: 'PATCH', body: {} }))
        .status,
      404,
    );
  });
});
