import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { makeProfile, poll, startWindow } from './harness.mjs';
import { ORIGIN, salesWindow } from './sales-window.mjs';

// Two users on one computer: a sale one of them saved without the API never goes with the
// other's session, and goes once, with its own user's session, when that user is back.
let fake;
let profile;
let window;
const { control, has, pageText, salesPosts, openSales, saveSaleOffline, signIn, signOut } =
  salesWindow(
    () => fake,
    () => window,
  );
const whoseToken = async (authorization) => {
  const answer = await fetch(`${fake.url}/api/v1/auth/me`, { headers: { authorization } });
  return answer.ok ? (await answer.json()).email : `none (${answer.status})`;
};

before(async () => {
  fake = await startFakeApi({ port: 3005 });
  profile = makeProfile();
});

after(async () => {
  await window?.stop();
  profile?.remove();
  await fake?.close();
});

test('a sale saved offline by one user is never sent with the next user’s session, and is sent once when its user is back', async () => {
  window = await startWindow({ profile });
  await signIn(ACCOUNTS.member);
  await openSales();
  // Every API request loses its connection: the sale stays on the device.
  await saveSaleOffline();
  await control('DELETE', '/__control/failures');
  await window.navigate(`${ORIGIN}/`);
  await window.settled();
  await signOut();
  await control('DELETE', '/__control/requests');
  await signIn(ACCOUNTS.admin);
  await openSales();
  // The composer has restored this user's drafts: none of the first user's is among them.
  await poll(
    async () =>
      (await control('GET', '/__control/requests')).some((r) => r.path.startsWith('/api/v1/')),
    { message: 'the second user’s requests' },
  );
  assert.equal(await has('.composer-lines li'), false);
  await window.navigate(`${ORIGIN}/`);
  await window.settled();
  await signOut();
  assert.deepEqual(await salesPosts(), []);

  await signIn(ACCOUNTS.member);
  await openSales();
  await poll(async () => (await salesPosts()).length >= 1, {
    timeout: 30000,
    message: 'the first user’s sale',
  });
  await poll(() => pageText().then((t) => !t.includes('Pão francês') || t.includes('VEN-')), {
    message: 'the list',
  });
  const posts = await salesPosts();
  assert.equal(posts.length, 1);
  assert.equal(posts[0].body.lines[0].name, 'Pão francês');
  assert.equal(await whoseToken(posts[0].headers.authorization), ACCOUNTS.member.email);
});
