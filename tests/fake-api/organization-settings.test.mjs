import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS } from './resources/auth.mjs';
import { startFakeApi } from './server.mjs';

describe('fake organization settings', () => {
  let fake;
  let token;
  const call = async (path, { org = '10', ...init } = {}) => {
    const res = await fetch(fake.url + path, {
      ...init,
      headers: {
        'Content-Type': 'application/json',
        Authorization: `Bearer ${token}`,
        'X-Organization-ID': org,
      },
      body: init.body === undefined ? undefined : JSON.stringify(init.body),
    });
    return { status: res.status, body: await res.json() };
  };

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

  it('writes one key per organization and module, replacing it on a second write', async () => {
    const layout = { tabs: [{ id: 't1', name: 'Geral', sections: [] }] };
    await call('/api/v1/settings/organization', {
      method: 'POST',
      body: {
        key: 'customer_form',
        module_name: 'customers',
        value: { tabs: [] },
      },
    });
    const saved = await call('/api/v1/settings/organization', {
      method: 'POST',
      body: { key: 'customer_form', module_name: 'customers', value: layout },
    });
    assert.deepEqual(saved.body, {
      data: { key: 'customer_form', module_name: 'customers', value: layout },
    });
    await call('/api/v1/settings/organization', {
      method: 'POST',
      body: { key: 'catalog_form:product', module_name: 'catalog', value: 1 },
    });

    assert.deepEqual((await call('/api/v1/settings/organization?module=customers')).body, {
      data: [{ key: 'customer_form', value: layout, module_name: 'customers' }],
    });
    assert.deepEqual(
      (
        await call('/api/v1/settings/organization?module=customers', {
          org: '11',
        })
      ).body,
      { data: [] },
    );
  });

  it('refuses a write without key or module, and an organization the user is not in', async () => {
    assert.equal(
      (
        await call('/api/v1/settings/organization', {
          method: 'POST',
          body: { key: 'k' },
        })
      ).status,
      400,
    );
    assert.equal(
      (await call('/api/v1/settings/organization?module=x', { org: '999' })).status,
      403,
    );
  });
});
