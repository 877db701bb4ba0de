import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { desktopSession, fakeControl } from '../fake-control.mjs';
import { poll, startWindow } from './harness.mjs';

// The super administrators' console inside the host: an avatar the API serves shows in the
// users list, and acting as a user stores that user's tokens, so the reloaded frame is theirs.
let fake;
let window;

before(async () => {
  fake = await startFakeApi({ port: 3005 });
  window = await startWindow();
});

after(async () => {
  await window?.stop();
  window?.profile.remove();
  await fake?.close();
});

test('acting as a user from the console reloads the frame as that user', async () => {
  await window.settled();
  const { tokens: login } = await fakeControl(fake.url).signIn(ACCOUNTS.admin);
  await window.store(desktopSession(login));
  await window.navigate('quorvanta://quorvanta.localhost/platform/users');
  await poll(
    () =>
      window.execute('return document.querySelectorAll("app-console-users tr.data-row").length;'),
    {
      timeout: 30000,
      message: 'the users list',
    },
  );

  await window.execute(
    `const input = document.querySelector('app-console-users input[name=user_search]');
     input.value = 'bruno';
     input.dispatchEvent(new Event('input', { bubbles: true }));`,
  );
  await poll(
    () =>
      window.execute(`const rows = document.querySelectorAll('app-console-users tr.data-row');
        return rows.length === 1 && rows[0].textContent.includes('Bruno Alves');`),
    { message: 'the search' },
  );
  const avatar = await poll(
    () =>
      window.execute(`const img = document.querySelector('app-console-users tr.data-row .console-avatar img');
        return img && img.complete && img.naturalWidth > 0 ? img.getAttribute('src') : null;`),
    { message: 'the avatar from the API' },
  );
  assert.match(avatar, /^blob:/);

  await window.execute(
    `document.querySelector('app-console-users tr.data-row .user-menu__trigger').click();`,
  );
  await poll(() => window.execute(`return !!document.querySelector('.user-menu__panel');`), {
    message: 'the row menu',
  });
  await window.execute(
    `[...document.querySelectorAll('.user-menu__panel [role=menuitem]')].find((b) => b.textContent.includes('Acessar como usuário')).click();`,
  );
  await poll(() => window.execute(`return !!document.querySelector('[role=dialog]');`), {
    message: 'the confirmation',
  });
  await window.execute(
    `[...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.includes('Confirmar ação')).click();`,
  );

  // The frame of the reloaded page names the user the console acted as.
  await poll(
    () =>
      window.execute(
        `return document.querySelector('app-user-menu .card')?.getAttribute('aria-label') === 'Bruno Alves';`,
      ),
    { timeout: 30000, message: 'the frame as that user' },
  );
  const token = await window.execute(
    `return localStorage.getItem('quorvanta.desktop_access_token');`,
  );
  assert.notEqual(token, login.access_token);
  const me = await fetch(`${fake.url}/api/v1/auth/me`, {
    headers: { Authorization: `Bearer ${token}` },
  }).then((r) => r.json());
  assert.equal(me.email, 'bruno.alves@quorvanta.test');
});
