// The sales page in Chromium against the fake API: finishing a sale, offline saves sent once when
// the connection returns, transient failures replayed with the same key, registry actions and a
// quote converted into an order. One browser; each case starts from the seed data and an empty store.
import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until } from './harness.mjs';

const PAO = {
  catalogItemId: 1,
  catalogKind: 'product',
  name: 'Pão francês',
  sku: 'PAO-001',
  unit: 'un',
  quantity: 1,
  unitPrice: 0.9,
  discountPercent: 0,
  discountAmount: 0,
  totalPrice: 0.9,
};

describe('sales page', () => {
  let app;
  let browser;
  let page;

  const db = async () => (await fetch(app.url + '/__control/db')).json();
  const salesPosts = async () =>
    (await app.requests()).filter((r) => r.method === 'POST' && r.path === '/api/v1/sales');
  const toast = (text) =>
    until(async () => (await page.getByText(text, { exact: false }).count()) > 0, {
      message: `toast ${text}`,
    });
  const button = (name) => page.getByRole('button', { name, exact: true });

  async function open(path = '/preview/sales', account = ACCOUNTS.member) {
    await browser.context.setOffline(false);
    await page.goto(app.url + '/auth/login');
    await page.evaluate(
      () =>
        new Promise((done) => {
          const req = indexedDB.deleteDatabase('customer-engine-offline');
          req.onsuccess = req.onerror = req.onblocked = () => done();
        }),
    );
    await browser.context.clearCookies();
    const login = await browser.context.request.post(app.url + '/api/v1/auth/login', {
      data: account,
    });
    assert.equal(login.status(), 200);
    await page.goto(app.url + path);
    await until(async () => (await page.locator('.sales-table tbody tr').count()) > 0, {
      timeout: 20_000,
      message: 'registry rows',
    });
    await until(async () => (await page.locator('.composer-search--items input').count()) > 0, {
      message: 'composer',
    });
  }

  async function addItem(text, name) {
    const box = page.locator('.composer-search--items input');
    await box.fill(text);
    await box.press('Enter');
    await until(async () => (await page.locator('.composer-line', { hasText: name }).count()) > 0, {
      message: `line ${name}`,
    });
  }

  async function chooseCustomer(text, name) {
    await button('Identificar').click();
    await page.getByRole('searchbox', { name: 'Buscar cliente' }).fill(text);
    await page.locator('.composer-suggestions button', { hasText: name }).click();
    await toast(`Cliente ${name} vinculado.`);
  }

  before(async () => {
    app = await startApp();
    browser = await launchBrowser();
    page = browser.page;
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });
  beforeEach(async () => {
    await app.reset();
  });

  it('"Finalizar venda" sends the exact document, completes it, and the list reloads', async () => {
    await open();
    await addItem('pão', 'Pão francês');
    const listsBefore = (await app.requests()).filter(
      (r) => r.method === 'GET' && r.path === '/api/v1/sales',
    ).length;
    await button('Finalizar venda').click();
    await toast('Venda finalizada e estoque atualizado.');
    const [post] = await salesPosts();
    assert.deepEqual(post.body, {
      kind: 'sales',
      customerId: null,
      sellerId: 1,
      lines: [PAO],
      notes: '[Pagamento: Forma: PIX]',
    });
    assert.match(post.headers['idempotency-key'], /^[0-9a-f-]{36}$/);
    const log = await app.requests();
    assert.ok(log.some((r) => r.method === 'POST' && r.path === '/api/v1/sales/12/complete'));
    await until(
      async () =>
        log.length &&
        (await app.requests()).filter((r) => r.method === 'GET' && r.path === '/api/v1/sales')
          .length > listsBefore,
      { message: 'reload' },
    );
    const data = await db();
    assert.equal(data.sales.find((s) => s.id === 12).status, 'completed');
    assert.equal(data.catalogItems.find((i) => i.id === 1).stock_quantity, 119);
    await until(
      async () => (await page.locator('.sales-table', { hasText: 'VEN-0006' }).count()) > 0,
      { message: 'new row' },
    );
  });

  it('offline: a sale with a customer and a counter sale are each sent once when back online', async () => {
    await open();
    await chooseCustomer('Maria', 'Maria Oliveira');
    await addItem('pão', 'Pão francês');
    await browser.context.setOffline(true);
    await until(async () => (await page.getByText('Modo offline').count()) > 0, {
      message: 'offline mark',
    });
    await button('Salvar rascunho').first().click();
    await toast('Rascunho protegido neste dispositivo e aguardando conexão.');

    await browser.context.setOffline(false);
    await until(async () => (await page.getByText('Rascunhos protegidos').count()) > 0, {
      message: 'online mark',
    });
    await until(async () => (await salesPosts()).length === 1, { message: 'first replay' });
    await browser.context.setOffline(true);
    await addItemOffline();
    await button('Salvar rascunho').last().click();
    await toast('Operação salva como rascunho. A finalização exige conexão');
    await browser.context.setOffline(false);
    await until(async () => (await salesPosts()).length === 2, { message: 'second replay' });

    const posts = await salesPosts();
    assert.notEqual(posts[0].headers['idempotency-key'], posts[1].headers['idempotency-key']);
    assert.equal(posts[0].body.customerId, 1);
    assert.equal(posts[1].body.customerId, null);
    const created = (await db()).sales.filter((s) => s.id > 11);
    assert.equal(created.length, 2);
  });

  // While offline the catalog cannot be searched; a manual item needs no request.
  async function addItemOffline() {
    await button('Item manual').click();
    const dialog = page.getByRole('dialog', { name: 'Adicionar Item Manual' });
    await dialog.getByLabel('Nome').fill('Taxa de entrega');
    await dialog.getByLabel('Preço unitário').fill('12');
    await dialog.getByRole('button', { name: 'Adicionar', exact: true }).click();
    await until(
      async () =>
        (await page.locator('.composer-line', { hasText: 'Taxa de entrega' }).count()) > 0,
      { message: 'manual line' },
    );
  }

  it('a 503 queues the sale; the replay sends it with the same key, and overlapping replays make one document', async () => {
    await open();
    await addItem('bolo', 'Bolo de cenoura');
    await app.fail({ method: 'POST', path: '/api/v1/sales', status: 503, times: 1 });
    await button('Salvar rascunho').first().click();
    await toast('Sem conexão estável. O rascunho foi protegido neste dispositivo.');
    await app.fail({ method: 'POST', path: '/api/v1/sales', delay: 400, times: 2 });
    await page.evaluate(() => {
      dispatchEvent(new Event('online'));
      dispatchEvent(new Event('online'));
    });
    await until(async () => (await db()).sales.length === 12, { message: 'replayed document' });
    await new Promise((r) => setTimeout(r, 800)); // let a second pass finish, if one were running
    const posts = await salesPosts();
    assert.ok(posts.length >= 2);
    assert.equal(new Set(posts.map((p) => p.headers['idempotency-key'])).size, 1);
    assert.equal((await db()).sales.length, 12);
  });

  it('a failed completion keeps the tab; confirming again updates the same document', async () => {
    await open();
    await addItem('pão', 'Pão francês');
    await app.fail({ method: 'POST', path: '/api/v1/sales/12/complete', status: 500, times: 1 });
    await button('Finalizar venda').click();
    await toast('Venda registrada como pendente.');
    await button('Finalizar venda').click();
    await toast('Venda finalizada e estoque atualizado.');
    const log = await app.requests();
    assert.equal((await salesPosts()).length, 1);
    assert.ok(log.some((r) => r.method === 'PUT' && r.path === '/api/v1/sales/12'));
    const data = await db();
    assert.equal(data.sales.length, 12);
    assert.equal(data.sales[11].status, 'completed');
  });

  it('registry actions change the status; a completion short of stock is refused', async () => {
    await open();
    const row = (number) => page.locator('.sales-table tbody tr', { hasText: number });
    await row('VEN-0003').getByRole('button', { name: 'Enviar' }).click();
    await toast('Documento pendente.');
    assert.equal((await db()).sales.find((s) => s.id === 3).status, 'pending');
    await row('VEN-0005').getByRole('button', { name: 'Concluir' }).click();
    await toast('Estoque insuficiente para 1 item(ns). Verifique as linhas.');
    assert.equal((await db()).sales.find((s) => s.id === 5).status, 'pending');
    assert.equal(await row('VEN-0001').getByRole('button').count(), 0);
    const edits = await page
      .locator('.sales-table')
      .getByRole('button', { name: /Editar|Excluir/ })
      .count();
    assert.equal(edits, 0);
  });

  it('a quote becomes an order with its customer and notes', async () => {
    await open('/preview/sales/quotes');
    await page
      .locator('.sales-card', { hasText: 'ORC-0001' })
      .getByRole('button', { name: 'Converter em pedido' })
      .click();
    await until(
      async () => (await page.locator('.composer-code', { hasText: 'PEDIDO' }).count()) > 0,
      { message: 'order tab' },
    );
    await button('Finalizar pedido').click();
    await toast('Pedido criado.');
    const [post] = await salesPosts();
    assert.equal(post.body.kind, 'orders');
    assert.equal(post.body.customerId, 2);
    assert.equal(post.body.dueDate, '2026-12-30');
    assert.equal(
      post.body.notes,
      'Entrega na loja\n[Pagamento: Forma: PIX]\n[Pagamento: Forma: PIX]',
    );
    assert.equal(post.body.lines[0].quantity, 3);
    const tabs = await page
      .locator('a.module-tab')
      .evaluateAll((links) => links.map((a) => a.getAttribute('href')));
    assert.deepEqual(tabs, ['/preview/sales', '/preview/sales/quotes', '/preview/sales/orders']);
  });

  it('opens in the workspace for a super administrator', async () => {
    await open('/u/0/org/0/sales', ACCOUNTS.admin);
    const tabs = await page
      .locator('a.module-tab')
      .evaluateAll((links) => links.map((a) => a.getAttribute('href')));
    assert.deepEqual(tabs, [
      '/u/0/org/0/sales',
      '/u/0/org/0/sales/quotes',
      '/u/0/org/0/sales/orders',
    ]);
    assert.deepEqual(browser.errors.map(String), []);
  });
});
