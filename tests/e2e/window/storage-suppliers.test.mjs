import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startFakeApi } from '../../fake-api/server.mjs';
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { fakeControl } from '../fake-control.mjs';
import { downloadProfile, listDownloads, poll, signInOnPage, startWindow } from './harness.mjs';

// Files and suppliers inside the host: bytes go up and come back through desktop_api_request
// unchanged, downloads land in the download folder, a preview image decodes, and the supplier
// CSV transfer works both ways.
const ORIGIN = 'quorvanta://quorvanta.localhost';
const allBytes = Buffer.from(Array.from({ length: 256 }, (_, i) => i));
const onePixel = Buffer.from(
  '89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c49444154789c63f8cfc0000003010100c9fe92ef0000000049454e44ae426082',
  'hex',
);

let fake;
let window;
let profile;
let downloads;
const db = () => fakeControl(fake.url).db();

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

const clickText = (css, label) =>
  window.execute(
    `const el = [...document.querySelectorAll(${JSON.stringify(css)})].find((e) => e.textContent.trim() === ${JSON.stringify(label)});
     if (!el) return false; el.click(); return true;`,
  );

async function goTo(path, ready) {
  await window.navigate(ORIGIN + path);
  await window.settled();
  await poll(() => window.has(ready), { timeout: 30000, message: ready });
}

test('storage bytes go up and down intact, a preview decodes, and the supplier CSV goes both ways', async () => {
  await signInOnPage(window, ACCOUNTS.member);

  // Upload of every byte value through the picker.
  await goTo('/u/0/org/0/storage', 'app-storage-entries .entry');
  const upload = join(profile.dir, 'bytes.bin');
  writeFileSync(upload, allBytes);
  await window.pickFile('app-storage-files-pane input[type=file]', upload);
  await poll(() => window.text('app-storage-entries').then((t) => t.includes('bytes.bin')), {
    message: 'the uploaded file listed',
  });
  const stored = (await db()).storageFiles.find((f) => f.original_name === 'bytes.bin');
  assert.ok(
    Buffer.from(stored.data.data ?? stored.data).equals(allBytes),
    'the fake holds every byte',
  );

  // Its download lands in the download folder under its name.
  await window.click('app-storage-entries [aria-label="Baixar bytes.bin"]');
  await poll(() => listDownloads(downloads).includes('bytes.bin'), { message: 'the download' });
  assert.ok(
    readFileSync(join(downloads, 'bytes.bin')).equals(allBytes),
    'the download holds every byte',
  );

  // A picture shows in the gallery, fetched through the host.
  const picture = join(profile.dir, 'ponto.png');
  writeFileSync(picture, onePixel);
  await window.pickFile('app-storage-files-pane input[type=file]', picture);
  await poll(() => window.text('app-storage-entries').then((t) => t.includes('ponto.png')), {
    message: 'the picture listed',
  });
  await clickText('app-storage-toolbar button', 'Visualização');
  await poll(() => clickText('app-storage-toolbar .view-option', 'Galeria'), {
    message: 'the gallery option',
  });
  const decoded = await poll(
    () =>
      window.execute(
        `const img = document.querySelector('img[alt="Prévia de ponto.png"]');
         return img && img.complete && img.naturalWidth > 0 ? img.src : null;`,
      ),
    { message: 'the decoded preview' },
  );
  assert.match(decoded, /^blob:/);

  // Supplier import of a CSV, then the export into the download folder.
  await goTo('/u/0/org/0/suppliers', 'app-supplier-registry tbody strong.cell-title');
  await clickText('app-supplier-registry button', 'Importar');
  await poll(() => window.has('app-supplier-transfer input[type=file]'), {
    message: 'the import dialog',
  });
  const csv = join(profile.dir, 'lote.csv');
  writeFileSync(
    csv,
    'legal_name;trade_name;tax_id\nPadaria Central Ltda;Central;99.888.777/0001-66\n',
  );
  await window.pickFile('app-supplier-transfer input[type=file]', csv);
  await poll(
    () => window.text('app-supplier-transfer').then((t) => t.includes('1 de 1 linha(s)')),
    {
      message: 'the preview',
    },
  );
  await clickText('app-supplier-transfer button', 'Importar');
  await poll(() => window.text('app-supplier-transfer').then((t) => t.includes('1 criado(s)')), {
    message: 'the import result',
  });
  assert.ok((await db()).suppliers.some((s) => s.legal_name === 'Padaria Central Ltda'));
  await clickText('app-supplier-transfer button', 'Fechar');

  await clickText('app-supplier-registry button', 'Exportar');
  await poll(() => clickText('app-supplier-transfer button', 'Gerar arquivo'), {
    message: 'the export dialog',
  });
  await poll(() => listDownloads(downloads).includes('fornecedores.csv'), {
    message: 'the export',
  });
  const expected = await fakeControl(fake.url).bytes(
    '/api/v1/suppliers/transfer/export',
    ACCOUNTS.member,
    10,
  );
  assert.ok(
    readFileSync(join(downloads, 'fornecedores.csv')).equals(expected),
    'the export holds the server bytes',
  );
  assert.equal(window.stderr().includes('Failed to save download'), false, window.stderr());
});
