import { test } from 'node:test';
import assert from 'node:assert/strict';
import { makeProfile, poll, startWindow } from './harness.mjs';

// What the offline store needs of the page origin: a secure context, WebCrypto with a
// non-extractable AES-GCM key that IndexedDB keeps, and both surviving a restart.
const writeKey = `
  const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
  const iv = crypto.getRandomValues(new Uint8Array(12));
  const sealed = await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode('olá, mundo'));
  const db = await new Promise((ok, fail) => {
    const open = indexedDB.open('window-test', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('keys');
    open.onsuccess = () => ok(open.result);
    open.onerror = () => fail(open.error);
  });
  await new Promise((ok, fail) => {
    const tx = db.transaction('keys', 'readwrite');
    tx.objectStore('keys').put({ key, iv, sealed }, 'k');
    tx.oncomplete = ok;
    tx.onerror = () => fail(tx.error);
  });
  db.close();
  return { secure: isSecureContext, extractable: key.extractable };`;

const readKey = `
  const db = await new Promise((ok, fail) => {
    const open = indexedDB.open('window-test', 1);
    open.onsuccess = () => ok(open.result);
    open.onerror = () => fail(open.error);
  });
  const row = await new Promise((ok, fail) => {
    const get = db.transaction('keys').objectStore('keys').get('k');
    get.onsuccess = () => ok(get.result);
    get.onerror = () => fail(get.error);
  });
  const plain = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: row.iv }, row.key, row.sealed);
  return new TextDecoder().decode(plain);`;

test('the page origin keeps a sealed value and its key in IndexedDB across a restart', async () => {
  const profile = makeProfile();
  try {
    const first = await startWindow({ profile });
    await first.settled();
    assert.deepEqual(await first.run(writeKey), {
      ok: true,
      value: { secure: true, extractable: false },
    });
    await first.quit();

    const second = await startWindow({ profile });
    try {
      await second.settled();
      assert.deepEqual(await second.run(readKey), { ok: true, value: 'olá, mundo' });
    } finally {
      await second.stop();
    }
  } finally {
    profile.remove();
  }
});
