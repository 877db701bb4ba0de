// The files page in Chromium against the fake API: folders, uploads by picker and by a
// desktop drop, moving by drag, a byte-exact download, and a deletion queued offline that
// reaches its organization after a switch.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement } from './harness.mjs';

const STORAGE = '/u/0/org/0/storage';
const allBytes = Buffer.from(Array.from({ length: 256 }, (_, i) => i));

describe('storage page', () => {
  let app;
  let browser;

  before(async () => {
    app = await startApp();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  const db = () => app.db();
  const names = (page) => page.locator('app-storage-entries .entry-name').allTextContents();
  const untilNames = (page, expected) =>
    until(async () => JSON.stringify(await names(page)) === JSON.stringify(expected), {
      message: `entries ${JSON.stringify(expected)}`,
    });
  const requests = async (method, prefix) =>
    (await app.requests()).filter((r) => r.method === method && r.path.startsWith(prefix));

  async function signIn(account = ACCOUNTS.member) {
    await app.reset();
    await browser.context.clearCookies();
    const login = await browser.context.request.post(app.url + '/api/v1/auth/login', {
      data: account,
    });
    assert.equal(login.status(), 200);
  }

  async function openStorage(page) {
    await page.goto(app.url + STORAGE);
    await untilElement(page, 'app-storage app-storage-entries .entry');
  }

  it('creates and opens a folder, uploads by picker and by a drop, moves by drag and downloads byte for byte', async () => {
    await signIn();
    const { page } = browser;
    await openStorage(page);
    await untilNames(page, ['Contratos', 'cardapio.pdf']);

    // A new folder at the top, then inside it.
    await page.click('app-storage-toolbar button:has-text("Nova pasta")');
    await page.fill('#storage-folder-name', '  Notas 2026 ');
    await page.click('app-storage-folder-dialog button:has-text("Criar pasta")');
    await until(async () => (await names(page)).includes('Notas 2026'), {
      message: 'new folder listed',
    });
    const created = (await db()).storageFiles.find((f) => f.original_name === 'Notas 2026');
    assert.equal(created.folder_id, null);
    await page.click('app-storage-entries [aria-label="Abrir pasta Notas 2026"] .entry-name');
    await untilElement(page, 'app-storage-files-pane .breadcrumb strong:has-text("Notas 2026")');
    await untilElement(page, 'text=Esta pasta está vazia');

    // The picker sends into the open folder.
    const chooser = page.waitForEvent('filechooser');
    await page.click('button:has-text("Enviar Primeiro Arquivo")');
    await (
      await chooser
    ).setFiles({ name: 'bytes.bin', mimeType: 'application/octet-stream', buffer: allBytes });
    await untilNames(page, ['bytes.bin']);
    const stored = (await db()).storageFiles.find((f) => f.original_name === 'bytes.bin');
    assert.equal(stored.folder_id, created.id);
    assert.deepEqual(Buffer.from(stored.data.data ?? stored.data), allBytes);

    // Three files dropped from the desktop: only the first is sent.
    const uploadsBefore = (await requests('POST', '/api/v1/storage/files')).length;
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      for (const name of ['um.txt', 'dois.txt', 'tres.txt'])
        transfer.items.add(new File([name], name, { type: 'text/plain' }));
      const pane = document.querySelector('app-storage-files-pane .files-pane');
      pane.dispatchEvent(
        new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }),
      );
      pane.dispatchEvent(
        new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }),
      );
    });
    await until(async () => (await names(page)).includes('um.txt'), {
      message: 'dropped file listed',
    });
    assert.equal((await requests('POST', '/api/v1/storage/files')).length, uploadsBefore + 1);
    assert.deepEqual((await names(page)).sort(), ['bytes.bin', 'um.txt']);

    // Dragging an entry onto "Todos os arquivos" moves it to the top.
    await page.dragAndDrop(
      'app-storage-entries .entry:has-text("um.txt")',
      'app-storage-files-pane .breadcrumb .crumb:has-text("Todos os arquivos")',
    );
    await untilNames(page, ['bytes.bin']);
    assert.equal(
      (await db()).storageFiles.find((f) => f.original_name === 'um.txt').folder_id,
      null,
    );
    const move = (await requests('PATCH', '/api/v1/storage/files/')).at(-1);
    assert.deepEqual(move.body, { folder_id: null });

    // The download carries the stored bytes under the file's name.
    const download = page.waitForEvent('download');
    await page.click('app-storage-entries [aria-label="Baixar bytes.bin"]');
    const saved = await download;
    assert.equal(saved.suggestedFilename(), 'bytes.bin');
    assert.deepEqual(await readFile(await saved.path()), allBytes);

    // Back to the top: the moved file is there.
    await page.click('app-storage-files-pane .breadcrumb .crumb.back');
    await until(async () => (await names(page)).includes('um.txt'), {
      message: 'moved file at the top',
    });
    assert.deepEqual(browser.errors.map(String), []);
  });

  it('keeps "Nova pasta" open while its folder is created, whichever way out comes first', async () => {
    await signIn();
    const { page } = browser;
    await openStorage(page);
    await page.click('app-storage-toolbar button:has-text("Nova pasta")');
    await page.fill('#storage-folder-name', 'Lenta');
    await app.fail({ method: 'POST', path: '/api/v1/storage/folders', delay: 2500 });
    // The confirm and every way out in one task: none of them has been drawn yet.
    await page.evaluate(() => {
      const dialog = document.querySelector('app-storage-folder-dialog');
      const button = (text) =>
        [...dialog.querySelectorAll('button')].find((b) => b.textContent.trim() === text);
      button('Criar pasta').click();
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', cancelable: true }));
      dialog.querySelector('.dialog-close').click();
      dialog.querySelector('.dialog-backdrop').click();
      button('Cancelar').click();
    });
    await until(async () => (await requests('POST', '/api/v1/storage/folders')).length === 1, {
      message: 'folder POST',
    });
    // And once drawn, as a person would.
    await page.keyboard.press('Escape');
    await page.mouse.click(5, 5);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
    assert.equal(await page.locator('app-storage-folder-dialog .dialog-card').count(), 1);
    await untilElement(page, 'text=Pasta "Lenta" criada com sucesso.');
    await until(
      async () => (await page.locator('app-storage-folder-dialog .dialog-card').count()) === 0,
      {
        message: 'dialog closed by its answer',
      },
    );
    assert.equal((await requests('POST', '/api/v1/storage/folders')).length, 1);
    await until(async () => (await names(page)).includes('Lenta'), { message: 'folder listed' });
  });

  it('sends a deletion queued offline to its organization after a switch', async () => {
    await signIn();
    const { page, context } = browser;
    await openStorage(page);
    await context.setOffline(true);
    await page.click('app-storage-entries [aria-label="Excluir arquivo cardapio.pdf"]');
    await page.click('app-resource-confirm-dialog button:has-text("Excluir arquivo")');
    await untilNames(page, ['Contratos']);
    assert.equal((await requests('DELETE', '/api/v1/storage/files/')).length, 0);

    // Another organization becomes active while the deletion waits.
    await page.click('app-workspace-picker .picker-trigger');
    await page.click('app-workspace-picker .menu-entry:has-text("Aurora Atacado")');
    await until(
      () =>
        page.evaluate(() => JSON.parse(localStorage.getItem('quorvanta_sync_queue')).length === 1),
      { message: 'queued' },
    );
    await context.setOffline(false);
    const sent = await until(
      async () => (await requests('DELETE', '/api/v1/storage/files/f-1'))[0],
      { message: 'deletion sent' },
    );
    assert.equal(sent.headers['x-organization-id'], '10');
    assert.ok(!(await db()).storageFiles.some((f) => f.id === 'f-1'));
  });

  it('asks nothing of storage without an organization', async () => {
    await signIn(ACCOUNTS.noOrganization);
    const { page } = browser;
    await page.goto(app.url + STORAGE);
    await untilElement(page, 'app-storage .no-org');
    assert.equal((await requests('GET', '/api/v1/storage')).length, 0);
    // The button keeps the page's text size, not the large glyph's above it.
    const size = await page.$eval('app-storage .no-org .create-org', (b) =>
      parseFloat(getComputedStyle(b).fontSize),
    );
    assert.ok(size <= 16, `the organization button's text is ${size}px`);
  });
});
