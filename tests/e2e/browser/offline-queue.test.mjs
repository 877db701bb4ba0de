// The change queue in Chromium: a change made offline is sent once when the connection
// returns, through the page's real HTTP chain, even with two tabs open.
//
// No screen of the page queues changes yet, so a small page bundled from the app's own
// sources (the interceptor chain and SyncService) stands in for one.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, repoRoot, startApp, until } from './harness.mjs';

const appDir = join(repoRoot, '_app');

const entry = `
import '@angular/compiler';
import { provideZonelessChangeDetection } from '@angular/core';
import { createApplication } from '@angular/platform-browser';
import { provideHttpClient, withInterceptors } from '@angular/common/http';
import { provideRouter } from '@angular/router';
import { httpInterceptors } from './src/app/core/http/http-interceptors';
import { SyncService } from './src/app/core/offline/sync.service';

createApplication({
  providers: [provideZonelessChangeDetection(), provideRouter([]), provideHttpClient(withInterceptors(httpInterceptors))],
}).then((app) => (window.__sync = app.injector.get(SyncService)));
`;

async function buildQueuePage() {
  const esbuild = createRequire(join(appDir, 'package.json'))('esbuild');
  const out = await esbuild.build({
    stdin: {
      contents: entry,
      resolveDir: appDir,
      loader: 'ts',
      sourcefile: 'queue-page.ts',
    },
    bundle: true,
    format: 'esm',
    target: 'es2022',
    write: false,
    logLevel: 'error',
  });
  const dir = await mkdtemp(join(tmpdir(), 'qv-queue-page-'));
  await writeFile(join(dir, 'queue-page.js'), out.outputFiles[0].contents);
  await writeFile(
    join(dir, 'index.html'),
    '<!doctype html><meta charset="utf-8"><script type="module" src="/queue-page.js"></script>',
  );
  return dir;
}

describe('change queue offline and back online', () => {
  let pageDir;
  let app;
  let browser;

  before(async () => {
    pageDir = await buildQueuePage();
    app = await startApp({ staticDir: pageDir });
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await app?.close();
    await rm(pageDir, { recursive: true, force: true });
  });

  it('sends a change queued offline exactly once, from one of two tabs', async () => {
    const { context, page } = browser;
    const login = await context.request.post(app.url + '/api/v1/auth/login', {
      data: ACCOUNTS.member,
    });
    assert.equal(login.status(), 200);
    const db = await app.db();
    const file =
      db.storageFiles.find(
        (f) => String(f.organization_id) === '10' && !f.is_folder && f.folder_id == null,
      ) ?? db.storageFiles.find((f) => String(f.organization_id) === '10');
    assert.ok(file, 'the seed has a file of organization 10');
    const path = `/api/v1/storage/files/${file.id}`;

    const second = await context.newPage();
    for (const tab of [page, second]) {
      await tab.goto(app.url + '/');
      await until(() => tab.evaluate(() => !!window.__sync), {
        message: 'queue service started',
      });
    }

    await context.setOffline(true);
    await until(() => page.evaluate(() => window.__sync.isOnline() === false), {
      message: 'offline seen',
    });
    const queued = await page.evaluate(
      ({ id, name, path }) =>
        window.__sync.enqueue({
          resource: 'storage',
          method: 'DELETE',
          recordId: id,
          url: path,
          organizationId: '10',
          label: `Excluir ${name}`,
          body: { fileId: id, name },
        }),
      { id: file.id, name: file.name ?? 'arquivo', path },
    );
    // The other tab hears of it through the storage event, and neither sends while offline.
    await until(() => second.evaluate(() => window.__sync.pendingCount() === 1), {
      message: 'second tab sees the item',
    });
    assert.deepEqual(await page.evaluate(() => window.__sync.retry()), {
      sent: 0,
      failed: 1,
    });
    // A tab that sends is syncing until its answer is in, so once both are idle any send is logged.
    for (const tab of [page, second]) {
      await until(() => tab.evaluate(() => !window.__sync.syncBusy()), { message: 'tab idle' });
    }
    assert.equal((await app.requests()).filter((r) => r.method === 'DELETE').length, 0);

    await context.setOffline(false); // both tabs get "online" and start a pass
    for (const tab of [page, second]) {
      await until(
        () => tab.evaluate(() => window.__sync.pendingCount() === 0 && !window.__sync.syncBusy()),
        { message: 'queue emptied' },
      );
    }

    const deletes = (await app.requests()).filter((r) => r.method === 'DELETE');
    assert.equal(deletes.length, 1, JSON.stringify(deletes));
    assert.equal(deletes[0].path, path);
    assert.equal(deletes[0].headers['x-organization-id'], '10');
    assert.ok(deletes[0].headers['x-csrf-token'], 'the chain added the CSRF header');
    assert.equal(await page.evaluate(() => localStorage.getItem('quorvanta_sync_queue')), '[]');
    assert.equal(queued.attempts, 0);
    const after = await app.db();
    assert.equal(
      after.storageFiles.some((f) => f.id === file.id),
      false,
    );
    assert.deepEqual(browser.errors, []);
  });
});
