import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startFakeApi } from '../../fake-api/server.mjs';
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { fakeControl } from '../fake-control.mjs';
import { downloadProfile, listDownloads, poll, signInOnPage, startWindow } from './harness.mjs';

// The customers' transfer jobs inside the host: an imported file reaches the service byte for
// byte, and two exports land in the download folder under their names with the service's bytes.
const ORIGIN = 'quorvanta://quorvanta.localhost';

let fake;
let window;
let profile;
let downloads;

before(async () => {
  fake = await startFakeApi({ port: 3005 });
  ({ profile, downloads } = downloadProfile());
  window = await startWindow({ profile });
});

after(async () => {
  await window?.stop();
  profile?.remove();
  await fake?.close();
});

const control = (path, body) => fakeControl(fake.url).control('POST', path, body);
const db = () => fakeControl(fake.url).db();
const serverBytes = (path) => fakeControl(fake.url).bytes(path, ACCOUNTS.customerManager, 10);
const clickText = (css, label) =>
  window.execute(
    `const el = [...document.querySelectorAll(${JSON.stringify(css)})].find((e) => e.textContent.trim().endsWith(${JSON.stringify(label)}));
     if (!el || el.disabled) return false; el.click(); return true;`,
  );

test('customer transfer: import bytes intact, two exports saved with their names and bytes', async () => {
  await signInOnPage(window, ACCOUNTS.customerManager);
  await control('/__control/customers/job-plan', { polls: 1, end: 'completed' });

  await window.navigate(ORIGIN + '/u/0/org/0/customers');
  await window.settled();
  await poll(() => window.has('app-customer-registry tbody tr'), {
    timeout: 30000,
    message: 'the registry',
  });

  // Import: a UTF-8 file with a byte-order mark and accents.
  await clickText('app-customer-registry button', 'Importar');
  await poll(() => window.has('#customer-transfer-file'), { message: 'the import dialog' });
  const file = join(profile.dir, 'clientes-açaí.csv');
  const body = Buffer.from('\uFEFFdisplay_name;email\nPadaria São João;sj@example.com\n', 'utf8');
  writeFileSync(file, body);
  await window.pickFile('#customer-transfer-file', file);
  await poll(() => clickText('app-customer-transfer button', 'Importar base'), {
    message: 'the import button',
  });
  await poll(
    () => window.text('app-customer-transfer').then((t) => t.includes('Importação concluída')),
    {
      timeout: 30000,
      message: 'the import result',
    },
  );
  const upload = (await db()).customerUploads?.at(-1);
  assert.equal(upload?.filename, 'clientes-açaí.csv');
  assert.ok(Buffer.from(upload.base64, 'base64').equals(body), 'the upload holds the file bytes');
  await clickText('app-customer-transfer button', 'Fechar');
  await poll(() => window.has('app-customer-transfer').then((open) => !open), {
    message: 'closed',
  });

  // Two exports, each downloaded once the job is ready.
  const names = [];
  for (let round = 0; round < 2; round++) {
    await clickText('app-customer-registry button', 'Exportar');
    await poll(() => clickText('app-customer-transfer button', 'Gerar exportação'), {
      message: 'the export button',
    });
    await poll(() => clickText('app-customer-transfer button', 'Baixar arquivo'), {
      timeout: 30000,
      message: 'the download button',
    });
    const name = await poll(
      () =>
        listDownloads(downloads).find((n) => /^clientes_\d+\.csv$/.test(n) && !names.includes(n)),
      { message: `export ${round + 1} saved` },
    );
    names.push(name);
    await poll(() => clickText('app-customer-transfer button', 'Fechar'), { message: 'close' });
    await poll(() => window.has('app-customer-transfer').then((open) => !open), {
      message: 'closed',
    });
  }
  for (const name of names) {
    const id = name.match(/^clientes_(\d+)\.csv$/)[1];
    assert.ok(
      readFileSync(join(downloads, name)).equals(
        await serverBytes(`/api/v1/customers/exports/${id}/download`),
      ),
      `${name} holds the server bytes`,
    );
  }
  assert.equal(window.stderr().includes('Failed to save download'), false, window.stderr());
});
