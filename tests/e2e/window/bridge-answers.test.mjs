import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { invoke, startWindow } from './harness.mjs';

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
  // The bridge's own call, its text spoilt on the way out with an escape the host cannot read:
  // the key stays where it is, inside the bridge.
  const outcome = await window.run(
    `const write = JSON.stringify;
     JSON.stringify = (...all) => write(...all).replace('"x":"ok"', '"x":"\\\\ud83d"');
     try {
       return await window.__DESKTOP_INTERNALS__.invoke('plugin:app|version', { x: 'ok' }).then(
         () => 'answered',
         (error) => String(error),
       );
     } finally {
       JSON.stringify = write;
     }`,
  );
  assert.deepEqual(outcome, { ok: true, value: 'invalid message: not well-formed JSON text' });
});
