import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { makeProfile, poll, startWindow } from './harness.mjs';

// A sale saved inside the host while the API cannot be reached is kept on the device, and sent
// once, with its idempotency key, when the program starts again with the API back.
const ORIGIN = 'quorvanta://quorvanta.localhost';

let fake;
let profile;
let window;
const control = (method, path, body) =>
  fetch(fake.url + path, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  }).then((r) => r.json());
const salesPosts = async () =>
  (await control('GET', '/__control/requests')).filter(
    (r) => r.method === 'POST' && r.path === '/api/v1/sales',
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

const has = (css) => window.execute(`return !!document.querySelector(${JSON.stringify(css)});`);
const pageText = () => window.execute('return document.body.textContent;');

async function openSales() {
  await window.navigate(`${ORIGIN}/preview/sales`);
  await window.settled();
  await poll(() => has('.composer-search--items input'), {
    timeout: 30000,
    message: 'the composer',
  });
}

test('"Salvar rascunho" without the API keeps the sale; after a restart with the API back it is sent once', async () => {
  window = await startWindow({ profile });
  await poll(() => window.url().then((u) => u.includes('/auth/login')), {
    timeout: 30000,
    message: 'the sign-in page',
  });
  await window.settled();
  await poll(() => has('app-password-field input'), { message: 'the form' });
  await window.type('input[type=email]', ACCOUNTS.member.email);
  await window.type('app-password-field input', ACCOUNTS.member.password);
  await window.click('button[type=submit]');
  await poll(() => window.url().then((u) => u.includes('/u/0/org/0/')), {
    timeout: 30000,
    message: 'the workspace',
  });

  await openSales();
  await window.type('.composer-search--items input', 'pão\uE007');
  await poll(() => has('.composer-lines li'), { timeout: 20000, message: 'the line' });

  // Every API request now loses its connection: the host reports a failure, not an answer.
  await control('POST', '/__control/failures', { path: '/api/*', drop: true, times: 0 });
  await window.click('.composer-actions .secondary-button');
  await poll(
    () =>
      pageText().then((t) =>
        t.includes('Sem conexão estável. O rascunho foi protegido neste dispositivo.'),
      ),
    { timeout: 30000, message: 'the offline toast' },
  );
  const before = (await control('GET', '/__control/db')).sales.length;
  await window.closeWindow();
  await window.waitForExit();
  await window.stop();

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
