// The sync centre of the top bar over a change queued while offline: it cannot send while
// offline, shows the failure of the automatic pass, then sends the change on request.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

const queueKey = 'quorvanta_sync_queue';

describe('sync centre', () => {
  let app;
  let browser;

  before(async () => {
    // QV_E2E_DIST: a page built elsewhere than the default output folder.
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  it('queues a change offline and sends it from the sync centre', async () => {
    browser = await launchBrowser();
    const { page, context } = browser;
    const login = await context.request.post(app.url + '/api/v1/auth/login', {
      data: ACCOUNTS.member,
    });
    assert.equal(login.ok(), true);
    const me = await (await context.request.get(app.url + '/api/v1/auth/me')).json();
    await page.goto(app.url + '/');
    await untilPath(page, '/u/0/org/0/dashboard');
    const trigger = 'app-topbar app-sync-status-button .sync-trigger';
    await untilElement(page, trigger);
    assert.equal(await page.getAttribute(trigger, 'aria-label'), 'Sincronização: Online');

    // Another tab of the origin queues a deletion while offline; this one hears of it
    // through storage.
    const other = await context.newPage();
    await other.goto(app.url + '/favicon.ico');
    await context.setOffline(true);
    await until(
      async () => (await page.getAttribute(trigger, 'aria-label')) === 'Sincronização: Offline',
    );
    await other.evaluate(
      ([key, item]) => localStorage.setItem(key, JSON.stringify([item])),
      [
        queueKey,
        {
          id: 'queue_1_e2e',
          resource: 'storage',
          method: 'DELETE',
          recordId: 'f-1',
          url: '/api/v1/storage/files/f-1',
          organizationId: '10',
          label: 'Excluir cardapio.pdf',
          createdAt: Date.now(),
          attempts: 0,
          // Queued changes belong to the user who made them.
          ownerId: `user:${me.data?.id ?? me.id}`,
        },
      ],
    );
    await other.close();
    await until(
      async () => (await page.textContent(`${trigger} .sync-badge`).catch(() => null)) === '1',
      { message: 'badge 1' },
    );

    await page.click(trigger);
    await untilElement(page, '.sync-popover');
    // The popover sits at the button's right edge; its texts keep their own alignment.
    assert.equal(
      await page.evaluate(
        () => getComputedStyle(document.querySelector('.sync-popover h3')).textAlign,
      ),
      'start',
    );
    assert.match(await page.getAttribute('.sync-popover', 'class'), /\balign-right\b/);
    assert.equal(await page.locator('.sync-now button').isDisabled(), true);
    assert.match(await page.textContent('.queue-item'), /Exclusão[\s\S]*Excluir cardapio\.pdf/);

    // Back online the queue is sent at once, and fails while the server does. On a busy machine
    // the start's own pass may come after the reconnect's: every pass fails until the server
    // recovers, so the failure shows whichever pass came last.
    await app.fail({
      method: 'DELETE',
      path: '/api/v1/storage/files/f-1',
      status: 500,
      body: { error: 'storage unavailable' },
      times: 0,
    });
    await context.setOffline(false);
    await until(
      async () => (await page.getAttribute(trigger, 'aria-label')) === 'Sincronização: 1 falha(s)',
      { message: 'failure shown' },
    );
    await untilElement(page, '.queue-item.failed .item-error');
    await until(async () => !(await page.locator('.sync-now button').isDisabled()), {
      message: 'retry offered',
    });
    await app.control('DELETE', '/__control/failures');

    await page.click('.sync-now button');
    await until(() => page.locator('text=1 alteração(ões) sincronizadas com sucesso!').count(), {
      message: 'success toast',
    });
    await until(
      async () => (await page.getAttribute(trigger, 'aria-label')) === 'Sincronização: Online',
    );
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), queueKey), '[]');
    const deletes = (await app.requests()).filter(
      (r) => r.method === 'DELETE' && r.path === '/api/v1/storage/files/f-1',
    );
    assert.ok(deletes.length >= 2, `${deletes.length} deletions`);
    assert.equal(deletes.at(-1).headers['x-organization-id'], '10');
    const db = await app.db();
    assert.equal(
      db.storageFiles.some((f) => f.id === 'f-1'),
      false,
    );
    assert.deepEqual(browser.errors, []);
  });
});
