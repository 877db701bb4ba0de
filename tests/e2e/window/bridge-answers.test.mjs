import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { invoke, poll, startWindow } from './harness.mjs';

// Every call that carries the run's key is answered once, even one the host cannot read.
let window;

before(async () => {
  window = await startWindow();
  await window.settled();
});

after(async () => {
  await window.stop();
  window.profile.remove();
});

test('a text cut inside an emoji still gets an answer', async () => {
  for (const args of [
    { method: 'POST', url: '/api/v1/x', headers: {}, body: 'nome \ud83d' },
    { method: 'GET', url: '/api/v1/x', headers: { 'X-Name': '\udc00' } },
  ]) {
    const answer = await invoke(window, 'desktop_api_request', args);
    // Whatever the servers do (none may listen): an answer of the proxy, never silence.
    assert.ok(
      answer.ok ? typeof answer.value.status === 'number' : /Falha ao acessar/.test(answer.error),
      JSON.stringify(answer),
    );
  }
});

test('a message the host cannot parse is refused when it carries the key', async () => {
  await window.run(
    `window.webkit.messageHandlers.quorvanta.postMessage(JSON.stringify({ key: 'f'.repeat(32), cmd: 'x' })); return true;`,
  );
  const key = await poll(() => /expected ([0-9a-f]{32})/.exec(window.stderr())?.[1], {
    message: 'the key line',
  });
  const outcome = await window.run(
    `const text = '{"key":"' + args[0] + '","cmd":"plugin:app|version","args":{"x":"\\\\ud83d"}}';
     return await window.webkit.messageHandlers.quorvanta.postMessage(text).then(
       () => 'answered',
       (error) => String(error && error.message ? error.message : error),
     );`,
    [key],
  );
  assert.deepEqual(outcome, { ok: true, value: 'invalid message: not well-formed JSON text' });
});
