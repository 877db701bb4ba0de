import { test, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
import { makeProfile, poll, startWindow } from './harness.mjs';
import { salesWindow } from './sales-window.mjs';

// The window closed from its title bar keeps what the composer held: the changes made just before,
// and the key of a sale already on its way, so finishing it again never makes a second document.
let fake;
let profile;
let window;
const { control, has, pageText, salesPosts, openSales, addBread, signIn } = salesWindow(
  () => fake,
  () => window,
);

const quantity = () =>
  window.execute('return document.querySelector(".composer-qty input")?.value;');

/** A new profile, signed in, with one line of "pão" in the composer. */
async function startWithBread() {
  profile = makeProfile();
  window = await startWindow({ profile });
  await signIn();
  await openSales();
  await addBread();
}

/** Closes from the title bar, waits for the program to end and starts it again. */
async function closeAndRestart() {
  assert.equal(await window.closeFromTitleBar(), 1);
  assert.equal(await window.waitForExit(), 0);
  await window.stop();
  window = await startWindow({ profile });
  await window.settled();
  await openSales();
}

before(async () => {
  fake = await startFakeApi({ port: 3005 });
});

afterEach(async () => {
  await window?.stop();
  window = null;
  profile?.remove();
  await control('POST', '/__control/reset');
});

after(async () => {
  await fake?.close();
});

test('the changes made just before the close come back after a restart', async () => {
  await startWithBread();
  // A burst of "+" clicks: the last ones come before the composer's pause to store them.
  for (let click = 0; click < 20; click++) {
    await window.click('.composer-qty button[aria-label="Aumentar quantidade"]');
  }
  await poll(async () => (await quantity()) === '21', { message: 'the quantity shown' });

  await closeAndRestart();
  await poll(async () => (await quantity()) === '21', {
    timeout: 20000,
    message: 'the restored quantity',
  });
});

test('a sale finished while its POST is slow and closed at once is made once', async () => {
  await startWithBread();
  const before = (await control('GET', '/__control/db')).sales.length;
  await control('POST', '/__control/failures', {
    method: 'POST',
    path: '/api/v1/sales',
    delay: 3000,
  });
  await window.click('.composer-actions .submit-button');
  // The POST has left: the program ends while the fake still holds it.
  await poll(async () => (await salesPosts()).length === 1, { message: 'the first POST' });
  await closeAndRestart();
  await poll(async () => (await control('GET', '/__control/db')).sales.length === before + 1, {
    message: 'the held sale stored by the fake',
  });

  await poll(() => has('.composer-lines li'), { timeout: 20000, message: 'the restored sale' });
  await window.click('.composer-actions .submit-button');
  await poll(() => pageText().then((t) => t.includes('Venda finalizada e estoque atualizado.')), {
    timeout: 20000,
    message: 'the finished sale',
  });

  const posts = await salesPosts();
  assert.equal(posts.length, 2);
  assert.match(posts[0].headers['idempotency-key'], /^[0-9a-f-]{36}$/);
  assert.equal(posts[1].headers['idempotency-key'], posts[0].headers['idempotency-key']);
  const sales = (await control('GET', '/__control/db')).sales;
  assert.equal(sales.length, before + 1);
  assert.equal(sales.at(-1).status, 'completed');
});
