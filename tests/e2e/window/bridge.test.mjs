import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { invoke, makeProfile, poll, startWindow } from './harness.mjs';

let window;

before(async () => {
  window = await startWindow();
  await window.settled();
});

after(async () => {
  await window.stop();
  window.profile.remove();
});

test('the globals exist on the page, and again after a reload', async () => {
  const probe = `return [typeof window.__DESKTOP_INTERNALS__, typeof window.__DESKTOP__, typeof window.__DESKTOP__?.core?.invoke, typeof window.__DESKTOP__?.http, typeof window.__DESKTOP__?.log];`;
  for (const step of ['load', 'reload']) {
    if (step === 'reload') {
      await window.refresh();
      await window.settled();
    }
    assert.deepEqual(
      await window.execute(probe),
      ['object', 'object', 'function', 'object', 'object'],
      step,
    );
  }
});

test('the grant allows the read-only built-ins and refuses everything else', async () => {
  const cases = [
    ['plugin:app|version', {}, { ok: true, value: '0.1.0' }],
    ['plugin:app|name', {}, { ok: true, value: 'Quorvanta' }],
    ['plugin:window|title', {}, { ok: true, value: 'Quorvanta' }],
    ['plugin:window|is_visible', {}, { ok: true, value: true }],
    [
      'plugin:window|set_title',
      { value: 'x' },
      { ok: false, error: 'Command plugin:window|set_title not allowed by ACL' },
    ],
    ['plugin:http|fetch', {}, { ok: false, error: 'Command plugin:http|fetch not allowed by ACL' }],
    ['plugin:log|log', {}, { ok: false, error: 'Command plugin:log|log not allowed by ACL' }],
    ['plugin:menu|new', {}, { ok: false, error: 'Command plugin:menu|new not found' }],
    ['no_such_command', {}, { ok: false, error: 'Command no_such_command not found' }],
    ['Desktop_api_request', {}, { ok: false, error: 'Command Desktop_api_request not found' }],
  ];
  for (const [command, args, expected] of cases)
    assert.deepEqual(await invoke(window, command, args), expected, command);

  const size = await invoke(window, 'plugin:window|inner_size');
  assert.equal(size.ok, true);
  assert.ok(size.value.width > 0 && size.value.height > 0);
  // The page API wrappers reach the same commands.
  assert.deepEqual(await window.run('return await window.__DESKTOP__.app.getVersion();'), {
    ok: true,
    value: '0.1.0',
  });
  assert.deepEqual(
    await window.run('return await window.__DESKTOP__.http.fetch("https://example.invalid/");'),
    {
      ok: false,
      error: 'Command plugin:http|fetch not allowed by ACL',
    },
  );
});

test('argument errors name the key and the command', async () => {
  const cases = [
    [
      { url: '/api/v1/x', headers: {} },
      'invalid args `method` for command `desktop_api_request`: command desktop_api_request missing required key method',
    ],
    [
      { method: 'GET', url: '/api/v1/x', headers: 'text' },
      'invalid args `headers` for command `desktop_api_request`: type must be object, but is string',
    ],
    [
      { method: 7, headers: 'text' },
      'invalid args `method` for command `desktop_api_request`: type must be string, but is number',
    ],
    [
      { method: 'GET', url: '/x', headers: { a: 1 } },
      'invalid args `headers` for command `desktop_api_request`: type must be string, but is number',
    ],
  ];
  for (const [args, error] of cases)
    assert.deepEqual(await invoke(window, 'desktop_api_request', args), { ok: false, error });
});

test('calls made together are answered independently, each once', async () => {
  const results = await window.run(`
    const invoke = window.__DESKTOP_INTERNALS__.invoke;
    const settle = (p) => p.then((value) => ({ value }), (error) => ({ error }));
    return await Promise.all([
      settle(invoke('desktop_api_request', { url: '/x', headers: {} })),
      settle(invoke('plugin:app|version')),
      settle(invoke('desktop_api_request', { method: 'GET', url: '/x', headers: [] })),
    ]);`);
  assert.equal(results.ok, true);
  assert.match(results.value[0].error, /missing required key method/);
  assert.deepEqual(results.value[1], { value: '0.1.0' });
  assert.match(results.value[2].error, /invalid args `headers`/);
});

test('a call without the invoke key is never answered and is reported on standard error', async () => {
  // Calls are answered in the order they come: once a keyed call made after the two is
  // answered, an answer to either of them would have come already.
  const outcome = await window.run(`
    const channel = window.webkit.messageHandlers.quorvanta;
    const settled = ['pending', 'pending'];
    const note = (i, call) => call.then(() => { settled[i] = 'answered'; }, () => { settled[i] = 'rejected'; });
    note(0, channel.postMessage(JSON.stringify({ cmd: 'plugin:app|version', args: {} })));
    note(1, channel.postMessage(JSON.stringify({ key: 'f'.repeat(32), cmd: 'plugin:app|version' })));
    const later = await window.__DESKTOP_INTERNALS__.invoke('plugin:app|version', {});
    return [later, ...settled];`);
  assert.deepEqual(outcome, { ok: true, value: ['0.1.0', 'pending', 'pending'] });
  const stderr = await poll(
    () => (window.stderr().includes('received ffff') ? window.stderr() : null),
    { message: 'the key line' },
  );
  assert.match(stderr, /invoke key mismatch: received none/);
});

test('cookies on the page origin persist across a restart', async () => {
  const profile = makeProfile();
  try {
    const first = await startWindow({ profile });
    await first.settled();
    const written = await first.execute(`
      document.cookie = 'probe=kept; path=/; max-age=31536000; SameSite=Lax';
      document.cookie = 'offline_owner=42; path=/';
      document.cookie = 'gone=1; path=/';
      document.cookie = 'gone=; path=/; max-age=0';
      return document.cookie;`);
    assert.match(written, /probe=kept/);
    assert.match(written, /offline_owner=42/);
    assert.doesNotMatch(written, /gone/);
    await first.quit();

    const second = await startWindow({ profile });
    try {
      await second.settled();
      const cookies = await second.execute('return document.cookie;');
      assert.match(cookies, /probe=kept/);
      assert.match(cookies, /offline_owner=42/);
      assert.doesNotMatch(cookies, /gone/);
    } finally {
      await second.stop();
    }
  } finally {
    profile.remove();
  }
});
