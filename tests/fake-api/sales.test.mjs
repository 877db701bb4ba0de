import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS } from './resources/auth.mjs';
import { startFakeApi } from './server.mjs';

describe('fake sales API', () => {
  let fake;
  let token;
  const call = async (method, path, body, headers = {}) => {
    const res = await fetch(fake.url + path, {
      method,
      headers: {
        'Content-Type': 'application/json',
        Authorization: `Bearer ${token}`,
        'X-Organization-ID': '10',
        ...headers,
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return { status: res.status, body: await res.json().catch(() => null) };
  };
  const line = {
    catalogItemId: 2,
    catalogKind: 'product',
    name: 'Bolo',
    sku: '',
    unit: 'un',
    quantity: 2,
    unitPrice: 32,
    discountPercent: 0,
    discountAmount: 0,
    totalPrice: 60.01,
  };

  before(async () => {
    fake = await startFakeApi();
  });
  after(() => fake.close());
  beforeEach(async () => {
    await fetch(fake.url + '/__control/reset', { method: 'POST' });
    const res = await fetch(fake.url + '/api/v1/auth/login', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(ACCOUNTS.member),
    });
    token = (await res.json()).access_token;
  });

  it('lists with filters and camelCase pagination', async () => {
    const { body } = await call('GET', '/api/v1/sales?kind=quotes&page=1&limit=2');
    assert.deepEqual(body.pagination, { page: 1, limit: 2, total: 3, totalPages: 2 });
    assert.ok(
      body.data.every((d) => d.kind === 'quotes' && 'customerName' in d && 'updatedAt' in d),
    );
  });

  it('answers a repeated Idempotency-Key with the document it made; the total is the sum of the lines', async () => {
    const input = { kind: 'sales', customerId: 1, sellerId: 1, lines: [line], notes: '' };
    const first = await call('POST', '/api/v1/sales', input, { 'Idempotency-Key': 'k-1' });
    const again = await call('POST', '/api/v1/sales', input, { 'Idempotency-Key': 'k-1' });
    assert.equal(first.status, 201);
    assert.equal(again.body.data.id, first.body.data.id);
    assert.equal(first.body.data.total, 60.01);
    assert.equal(first.body.data.number, 'VEN-0006');
  });

  it('a status change moves no stock; complete takes it out once', async () => {
    const { body } = await call('POST', '/api/v1/sales', {
      kind: 'sales',
      customerId: null,
      sellerId: 1,
      lines: [line],
      notes: '',
    });
    const id = body.data.id;
    await call('PATCH', `/api/v1/sales/${id}/status`, { status: 'accepted' });
    const stock = async () => (await call('GET', '/api/v1/products/2')).body.data.stock_quantity;
    assert.equal(await stock(), 3);
    assert.equal(
      (await call('POST', `/api/v1/sales/${id}/complete`, {})).body.data.status,
      'completed',
    );
    await call('POST', `/api/v1/sales/${id}/complete`, {});
    assert.equal(await stock(), 1);
  });
});
