// `desktop_api_request` from the page of the real window to loopback servers standing in for
// the test build's beta (127.0.0.1:39101) and production (127.0.0.1:39102) servers.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { createServer as createNetServer } from 'node:net';
import { invoke, poll, startWindow } from './harness.mjs';

function server(port, answer) {
  const seen = [];
  const http = createServer((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const request = {
        method: req.method,
        url: req.url,
        headers: req.headers,
        body: Buffer.concat(chunks),
      };
      seen.push(request);
      answer(request, res);
    });
  });
  return new Promise((done, fail) => {
    http.once('error', fail);
    http.listen(port, '127.0.0.1', () =>
      done({ seen, close: () => new Promise((ok) => http.close(ok)) }),
    );
  });
}

// A list page of some size, as a search answers it.
const supplierPage = JSON.stringify({
  data: Array.from({ length: 60 }, (_, id) => ({
    id,
    legal_name: `Fornecedor ${id} ação`,
    notes: 'n'.repeat(200),
  })),
});

let window;
let beta;
let production;

before(async () => {
  // The beta server answers an HTML page, so production must be asked next.
  beta = await server(39101, (_, res) =>
    res
      .writeHead(200, { 'content-type': 'text/html; charset=utf-8' })
      .end('<!doctype html><p>manutenção</p>'),
  );
  production = await server(39102, (req, res) => {
    if (req.url.startsWith('/api/v1/bytes')) {
      return res
        .writeHead(200, { 'content-type': 'application/octet-stream' })
        .end(Buffer.from([0, 255, 128, 10]));
    }
    if (req.url.startsWith('/api/v1/suppliers')) {
      return res.writeHead(200, { 'content-type': 'application/json' }).end(supplierPage);
    }
    if (!req.url.startsWith('/api/v1/customers')) {
      // The page's own start-up calls: nobody is signed in.
      return res
        .writeHead(401, { 'content-type': 'application/json' })
        .end('{"error":"UNAUTHORIZED"}');
    }
    res.writeHead(201, {
      'content-type': 'application/json; charset=iso-8859-1',
      'set-cookie': ['a=1', 'b=2'],
      'x-seen-method': req.method,
    });
    res.end(Buffer.from(JSON.stringify({ got: req.body.toString('utf8') }), 'latin1'));
  });
  window = await startWindow();
  // Let the page settle on the sign-in route first, so no navigation cuts a call short.
  await poll(() => window.url().then((u) => u.includes('/auth/')), {
    message: 'the sign-in route',
  });
});

after(async () => {
  await window?.stop();
  window?.profile.remove();
  await beta?.close();
  await production?.close();
});

// The page's own view of the answer: WebDriver does not keep key order on its way back.
const withKeys = (args) =>
  window.run(
    `const value = await window.__DESKTOP_INTERNALS__.invoke('desktop_api_request', args[0]);
     return { keys: Object.keys(value), value };`,
    [args],
  );

test('a page call passes an HTML answer by and returns the next server answer', async () => {
  const answer = await withKeys({
    method: 'get',
    url: '/api/v1/customers?page=2&search=ana',
    headers: {
      'Content-Type': 'application/json',
      Origin: 'quorvanta://quorvanta.localhost',
      'X-Organization-ID': '7',
    },
    body: '{"name":"João"}',
  });
  assert.equal(answer.ok, true, answer.error);
  const { keys, value } = answer.value;
  assert.deepEqual(keys, ['status', 'ok', 'headers', 'body']);
  assert.equal(value.status, 201);
  assert.equal(value.ok, true);
  assert.equal(value.headers['set-cookie'], 'b=2');
  assert.equal(value.headers['x-seen-method'], 'GET');
  assert.deepEqual(JSON.parse(value.body), { got: '{"name":"João"}' });

  // The page's own start-up calls reach the same servers: look at this call only.
  const mine = (seen) => seen.filter((r) => r.url === '/api/v1/customers?page=2&search=ana');
  assert.equal(mine(beta.seen).length, 1);
  assert.equal(mine(production.seen).length, 1);
  const sent = mine(production.seen)[0];
  assert.equal(sent.method, 'GET');
  assert.equal(sent.headers['x-organization-id'], '7');
  assert.equal(sent.headers.origin, undefined);
  assert.equal(sent.body.toString('utf8'), '{"name":"João"}');
});

test('a write that got an HTML page from the first server goes to no other', async () => {
  // The page in front of the beta server may stand for a gateway whose backend did the write.
  const answer = await invoke(window, 'desktop_api_request', {
    method: 'POST',
    url: '/api/v1/customers?write=once',
    headers: { 'Content-Type': 'application/json' },
    body: '{"name":"Ana"}',
  });
  assert.equal(answer.ok, false);
  assert.match(
    answer.error,
    /^http:\/\/127\.0\.0\.1:39101\/api\/v1\/customers\?write=once devolveu HTML para uma rota de API$/,
  );
  const mine = (seen) => seen.filter((r) => r.url === '/api/v1/customers?write=once');
  assert.equal(mine(beta.seen).length, 1);
  assert.equal(mine(production.seen).length, 0);
});

test('bytes cross the bridge intact with the Base64 keys', async () => {
  const answer = await invoke(window, 'desktop_api_request', {
    method: 'PUT',
    url: 'http://127.0.0.1:39102/api/v1/bytes',
    headers: { 'Content-Type': 'application/octet-stream' },
    body: Buffer.from([1, 2, 254, 255]).toString('base64'),
    body_encoding: 'base64',
    response_encoding: 'base64',
  });
  assert.equal(answer.ok, true, answer.error);
  assert.equal(answer.value.body, Buffer.from([0, 255, 128, 10]).toString('base64'));
  assert.deepEqual(
    [...production.seen.findLast((r) => r.url === '/api/v1/bytes').body],
    [1, 2, 254, 255],
  );
});

test('list answers one after another arrive whole and the window lives on', async () => {
  // As a list's search box sends them, one per key; the window once fell over after a few dozen.
  for (let key = 0; key < 150; key++) {
    const answer = await invoke(window, 'desktop_api_request', {
      method: 'GET',
      url: `/api/v1/suppliers?search=${key}`,
      headers: {},
    }).catch((error) => ({ ok: false, error }));
    assert.equal(answer.ok, true, `key ${key}: ${answer.error}; exit ${window.exitStatus()}`);
    assert.equal(answer.value.status, 200);
    assert.equal(JSON.parse(answer.value.body).data.length, 60);
  }
});

test('calls held by a slow server wait for no other call and end when the page reloads', async () => {
  // Takes every connection and never answers.
  const open = new Set();
  let ended = 0;
  const slow = createNetServer((socket) => {
    open.add(socket);
    // Read on, so that the client's closing is seen.
    socket.resume();
    socket.on('error', () => {});
    socket.on('close', () => {
      open.delete(socket);
      ended++;
    });
  });
  await new Promise((done) => slow.listen(0, '127.0.0.1', done));
  try {
    const held = `http://127.0.0.1:${slow.address().port}/api/v1/reports`;
    await window.execute(
      `for (let i = 0; i < 100; i++)
         window.__DESKTOP_INTERNALS__
           .invoke('desktop_api_request', { method: 'GET', url: arguments[0], headers: {} })
           .catch(() => {});`,
      [held],
    );
    await poll(() => open.size === 100, { message: 'the hundred calls in flight' });
    const answer = await invoke(window, 'desktop_api_request', {
      method: 'GET',
      url: '/api/v1/suppliers?search=beside',
      headers: {},
    });
    assert.equal(answer.ok, true, answer.error);
    assert.equal(open.size, 100);

    // The page they were made for is gone: their connections close long before the server's wait.
    await window.refresh();
    await poll(() => ended === 100, {
      message: 'the calls of the page that reloaded to end',
    }).catch((error) =>
      assert.fail(`${error.message}: ${ended} ended, ${open.size} open; ${window.stderr()}`),
    );
    await poll(() => window.url().then((u) => u.includes('/auth/')), {
      message: 'the sign-in route',
    });
    const after = await invoke(window, 'desktop_api_request', {
      method: 'GET',
      url: '/api/v1/suppliers?search=after',
      headers: {},
    });
    assert.equal(after.ok, true, after.error);
  } finally {
    slow.close();
  }
});
