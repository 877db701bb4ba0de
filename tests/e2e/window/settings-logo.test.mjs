import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeApi } from '../../fake-api/server.mjs';
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { desktopSession, fakeControl } from '../fake-control.mjs';
import { poll, startWindow } from './harness.mjs';

// A logo chosen on the settings screen inside the host: its bytes reach the server unchanged
// through the command bridge, and the logo, read back through the bridge, shows.
const png = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==',
  'base64',
);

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

test('a logo uploaded from the settings screen arrives byte for byte and shows', async () => {
  await window.settled();
  const { tokens: login } = await fakeControl(fake.url).signIn(ACCOUNTS.member);
  await window.store(desktopSession(login));
  await window.navigate('quorvanta://quorvanta.localhost/u/0/org/0/settings/general');
  await poll(() => window.execute('return !!document.querySelector("#org-logo-file-input");'), {
    timeout: 30000,
    message: 'the settings screen',
  });

  const chosen = await window.run(
    `const input = document.querySelector('#org-logo-file-input');
     const transfer = new DataTransfer();
     transfer.items.add(new File([Uint8Array.from(args[0])], 'logo.png', { type: 'image/png' }));
     input.files = transfer.files;
     input.dispatchEvent(new Event('change', { bubbles: true }));
     return input.value;`,
    [[...png]],
  );
  assert.deepEqual(chosen, { ok: true, value: '' }, 'the input is cleared for the next choice');

  const db = await poll(
    async () => {
      const state = await fakeControl(fake.url).db();
      return state.storageFiles.some((f) => f.entity_type === 'organization_logo') ? state : null;
    },
    { message: 'the upload' },
  );
  const logo = db.storageFiles.find((f) => f.entity_type === 'organization_logo');
  assert.equal(String(logo.entity_id), '10');
  assert.ok(
    Buffer.from(logo.data.data ?? logo.data).equals(png),
    'the stored file holds the chosen bytes',
  );

  const shown = await poll(
    () =>
      window.execute(`const img = document.querySelector('app-settings-brand app-org-logo img');
        return img && img.complete && img.naturalWidth > 0 ? img.getAttribute('src') : null;`),
    { message: 'the logo to show' },
  );
  assert.match(shown, /^blob:/);
});
