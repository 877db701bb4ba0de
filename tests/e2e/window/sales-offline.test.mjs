import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
import { makeProfile, poll, startWindow } from './harness.mjs';
import { salesWindow } from './sales-window.mjs';

// A sale saved inside the host while the API cannot be reached is kept on the device, and sent
// once, with its idempotency key, when the program starts again with the API back.
let fake;
let profile;
let window;
const { control, pageText, salesPosts, openSales, saveSaleOffline, signIn } = salesWindow(
  () => fake,
  () => window,
);

before(async () => {
  fake = await startFakeApi({ port: 3005 });
  profile = makeProfile();
});

after(async () => {
  await window?.stop();
  profile?.remove();
  await fake?.close();
});

test('"Salvar rascunho" without the API keeps the sale; after a restart with the API back it is sent once', async () => {
  window = await startWindow({ profile });
  await signIn();

  await openSales();
  // Every API request loses its connection: the host reports a failure, not an answer.
  await saveSaleOffline();
  const before = (await control('GET', '/__control/db')).sales.length;
  await window.quit();

  await control('DELETE', '/__control/failures');
  await control('DELETE', '/__control/requests');
  window = await startWindow({ profile });
  await window.settled();
  await openSales();
  await poll(async () => (await salesPosts()).length >= 1, {
    timeout: 30000,
    message: 'the replayed sale',
  });
  await poll(() => pageText().then((t) => !t.includes('Pão francês') || t.includes('VEN-0006')), {
    message: 'the list',
  });

  const posts = await salesPosts();
  assert.equal(posts.length, 1);
  assert.match(posts[0].headers['idempotency-key'], /^[0-9a-f-]{36}$/);
  assert.equal(posts[0].body.lines[0].name, 'Pão francês');
  assert.equal((await control('GET', '/__control/db')).sales.length, before + 1);
});
