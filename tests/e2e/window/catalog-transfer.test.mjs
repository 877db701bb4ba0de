import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startFakeApi } from '../../fake-api/server.mjs';
import { ACCOUNTS } from '../../fake-api/resources/auth.mjs';
import { fakeControl } from '../fake-control.mjs';
import { downloadProfile, listDownloads, poll, signInOnPage, startWindow } from './harness.mjs';

// The catalog's CSV transfer inside the host: an imported file reaches the service byte for
// byte, and the template and an export land in the download folder with the service's bytes.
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

const serverBytes = (path) => fakeControl(fake.url).bytes(path, ACCOUNTS.member, 10);
const clickText = (css, label) =>
  window.execute(
    `const el = [...document.querySelectorAll(${JSON.stringify(css)})].find((e) => e.textContent.trim() === ${JSON.stringify(label)});
     if (!el || el.disabled) return false; el.click(); return true;`,
  );

test('catalog CSV: import bytes intact, template and export saved with the service bytes', async () => {
  await signInOnPage(window, ACCOUNTS.member);

  await window.navigate(ORIGIN + '/u/0/org/0/products');
  await window.settled();
  await poll(() => window.has('app-catalog-registry tbody tr'), {
    timeout: 30000,
    message: 'the registry',
  });

  // Import: a UTF-8 file with a byte-order mark and accents.
  await clickText('app-catalog-registry button', 'Importar');
  await poll(() => window.has('input[name=catalog-csv]'), { message: 'the import dialog' });
  const csv = join(profile.dir, 'catálogo.csv');
  const body = Buffer.from('\uFEFFname;sku;sale_price\nPão de queijo çãé;PQ-1;4,5\n', 'utf8');
  writeFileSync(csv, body);
  const before = fake.api.log.length;
  await window.pickFile('input[name=catalog-csv]', csv);
  await poll(() => window.has('app-catalog-transfer .preview table'), { message: 'the preview' });
  await poll(() => clickText('app-catalog-transfer button', 'Importar registros'), {
    message: 'the import button',
  });
  await poll(() => window.text('app-catalog-transfer').then((t) => t.includes('Criados: 1')), {
    message: 'the import result',
  });
  const created = fake.api.db.catalogItems.find((i) => i.sku === 'PQ-1');
  assert.equal(created?.name, 'Pão de queijo çãé');
  assert.equal(created?.sale_price, 4.5);
  const upload = fake.api.log
    .slice(before)
    .find((r) => r.method === 'POST' && r.path === '/api/v1/products/transfer/import');
  assert.match(upload.headers['content-type'], /^multipart\/form-data; boundary=/);

  // The template, saved under its name with the service's bytes.
  await clickText('app-catalog-transfer button', 'Fechar');
  await clickText('app-catalog-registry button', 'Importar');
  await poll(() => clickText('app-catalog-transfer button', 'Baixar modelo CSV'), {
    message: 'the template button',
  });
  await poll(() => listDownloads(downloads).includes('modelo-produtos.csv'), {
    message: 'the template download',
  });
  assert.ok(
    readFileSync(join(downloads, 'modelo-produtos.csv')).equals(
      await serverBytes('/api/v1/products/transfer/template'),
    ),
    'the template holds the server bytes',
  );
  await window.execute(
    `document.querySelector('app-catalog-transfer [aria-label="Fechar"]')?.click(); return true;`,
  );

  // An export of every column.
  await poll(() => clickText('app-catalog-registry button', 'Exportar'), { message: 'export' });
  await poll(() => window.has('app-catalog-transfer .columns-list label'), {
    message: 'the columns',
  });
  await poll(() => clickText('app-catalog-transfer button', 'Baixar CSV'), {
    message: 'the export button',
  });
  const name = await poll(
    () => listDownloads(downloads).find((n) => /^produtos-\d{4}-\d{2}-\d{2}\.csv$/.test(n)),
    { message: 'the export download' },
  );
  const columns = 'name,sku,barcode,unit,cost_price,sale_price,stock_quantity';
  assert.ok(
    readFileSync(join(downloads, name)).equals(
      await serverBytes(`/api/v1/products/transfer/export?columns=${columns}`),
    ),
    'the export holds the server bytes',
  );
  assert.equal(window.stderr().includes('Failed to save download'), false, window.stderr());
});
