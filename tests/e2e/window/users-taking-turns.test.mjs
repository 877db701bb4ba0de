import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { makeProfile, poll, startWindow } from './harness.mjs';
import { ORIGIN, salesWindow } from './sales-window.mjs';

// Writes that leave once, under the user who made them: a sale still on its way when its user
// signs out is never sent again with the next user's session, and a change queued offline goes
// as soon as the program is back online with its user signed in, with no event to wait for.
let fake;
let window;
const profiles = [];
const { control, has, pageText, salesPosts, openSales, saveSaleOffline, signIn, signOut } =
  salesWindow(
    () => fake,
    () => window,
  );
const db = () => control('GET', '/__control/db');
const offlineSessionOwner = async () => {
  const read = await window.run(`
    const db = await new Promise((ok, fail) => {
      const open = indexedDB.open('customer-engine-offline');
      open.onsuccess = () => ok(open.result);
      open.onerror = () => fail(open.error);
    });
    try {
      const row = await new Promise((ok, fail) => {
        const get = db.transaction('session').objectStore('session').get('current');
        get.onsuccess = () => ok(get.result);
        get.onerror = () => fail(get.error);
      });
      return row?.ownerId ?? null;
    } finally {
      db.close();
    }`);
  return read.ok ? read.value : null;
};

before(async () => {
  fake = await startFakeApi({ port: 3005 });
});

after(async () => {
  await window?.stop();
  for (const profile of profiles) profile.remove();
  await fake?.close();
});

async function freshWindow(profile = makeProfile()) {
  if (!profiles.includes(profile)) profiles.push(profile);
  await window?.stop();
  window = await startWindow({ profile });
  return profile;
}

test('a sale held by the service across a sign-out and another user’s sign-in goes only with its own user’s session', async () => {
  await control('POST', '/__control/reset');
  await freshWindow();
  await signIn(ACCOUNTS.member);
  await openSales();
  await saveSaleOffline();
  await control('DELETE', '/__control/failures');
  await control('DELETE', '/__control/requests');
  const salesBefore = (await db()).sales.length;

  // Back online, the composer sends the queued sale; the service keeps it waiting.
  await control('POST', '/__control/failures', {
    method: 'POST',
    path: '/api/v1/sales',
    hold: true,
  });
  await openSales();
  await poll(async () => (await control('GET', '/__control/held')).length === 1, {
    timeout: 30000,
    message: 'the sale to reach the service',
  });

  // Without leaving the page that sent it: she signs out, the administrator signs in, and only
  // then does the service answer her sale, with 401 since her session has ended.
  await signOut();
  await signIn(ACCOUNTS.admin);
  assert.deepEqual(await control('POST', '/__control/release', {}), { released: 1 });

  // Later events, each answered: the administrator signs out and she signs in again, and her
  // own replay sends the sale that stayed hers.
  await signOut();
  await signIn(ACCOUNTS.member);
  // The composer restores and replays only under her own offline session, which her first
  // answers on this sign-in renew.
  const ana = (await db()).users.find((u) => u.email === ACCOUNTS.member.email);
  await poll(async () => (await offlineSessionOwner()) === `user:${ana.id}`, {
    timeout: 30000,
    message: 'her offline session',
  });
  await openSales();
  await poll(async () => (await salesPosts()).length >= 2, {
    timeout: 30000,
    message: 'her sale, sent again by her',
  });
  await poll(() => pageText().then((t) => !t.includes('Pão francês') || t.includes('VEN-')), {
    message: 'the composer to settle',
  });

  const posts = await salesPosts();
  assert.deepEqual(
    posts.map((p) => p.user),
    [ACCOUNTS.member.email, ACCOUNTS.member.email],
  );
  assert.equal(new Set(posts.map((p) => p.headers['idempotency-key'])).size, 1);
  assert.equal((await db()).sales.length, salesBefore + 1);
  assert.equal(
    (await control('GET', '/__control/requests')).some(
      (r) => r.path === '/api/v1/auth/refresh' && r.user === ACCOUNTS.admin.email,
    ),
    false,
  );
});

test('a file deletion queued offline is sent when the program starts again online', async () => {
  await control('POST', '/__control/reset');
  const profile = await freshWindow();
  await signIn(ACCOUNTS.member);
  const file = (await db()).storageFiles.find(
    (f) => String(f.organization_id) === '10' && !f.is_folder && f.folder_id == null,
  );
  assert.ok(file, 'the seed has a file of organization 10 at the top');
  await window.navigate(`${ORIGIN}/u/0/org/0/storage`);
  await window.settled();
  const remove = `app-storage-entries [aria-label=${JSON.stringify(`Excluir arquivo ${file.original_name}`)}]`;
  await poll(() => has(remove), { timeout: 30000, message: 'the file in the list' });

  // The page hears that the connection is gone, and the deletion waits in the queue.
  await window.execute('window.dispatchEvent(new Event("offline")); return true;');
  await window.click(remove);
  await poll(
    () =>
      window.execute(
        `const button = [...document.querySelectorAll('app-resource-confirm-dialog button')].find((b) => b.textContent.trim() === 'Excluir arquivo');
         if (!button) return false; button.click(); return true;`,
      ),
    { message: 'the confirmation' },
  );
  await poll(() => pageText().then((t) => t.includes('adicionada à fila de sincronização')), {
    message: 'the queued toast',
  });
  const path = `/api/v1/storage/files/${encodeURIComponent(String(file.id))}`;
  const deletes = async () =>
    (await control('GET', '/__control/requests')).filter(
      (r) => r.method === 'DELETE' && r.path === path,
    );
  assert.deepEqual(await deletes(), []);

  await window.closeWindow();
  await window.waitForExit();
  await freshWindow(profile);
  await poll(async () => (await deletes()).length > 0, {
    timeout: 30000,
    message: 'the queued deletion',
  });
  // The queue is empty once it was sent, and it was sent once, with her session.
  await poll(
    () => window.execute('return localStorage.getItem("quorvanta_sync_queue") === "[]";'),
    { message: 'the queue to empty' },
  );
  assert.deepEqual(
    (await deletes()).map((r) => [r.user, r.headers['x-organization-id']]),
    [[ACCOUNTS.member.email, '10']],
  );
  assert.equal(
    (await db()).storageFiles.some((f) => f.id === file.id),
    false,
  );
});
