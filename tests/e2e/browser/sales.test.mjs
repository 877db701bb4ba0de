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

  const db = () => app.db();
  const salesPosts = async () =>
    (await app.requests()).filter((r) => r.method === 'POST' && r.path === '/api/v1/sales');
  const toast = (text) =>
    until(async () => (await page.getByText(text, { exact: false }).count()) > 0, {
      message: `toast ${text}`,
    });
  const button = (name) => page.getByRole('button', { name, exact: true });
  // A number box's error is its description, never part of its name.
  const fieldError = (field, text) =>
    until(
      async () =>
        (
          await field.evaluate(
            (el) => document.getElementById(el.getAttribute('aria-describedby') ?? '')?.textContent,
          )
        )?.includes(text),
      { message: `error ${text}` },
    );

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

  it('amounts typed the Brazilian way: "15,50" of shipping and "5,5" % of discount', async () => {
    await open();
    await addItem('bolo', 'Bolo de cenoura');
    const checkout = page.locator('.composer-checkout');
    const summary = () => checkout.locator('.composer-summary').innerText();
    await checkout.getByRole('button', { name: 'Frete', exact: true }).click();
    const shipping = checkout.getByLabel('Valor do Frete');
    await shipping.fill('15,50');
    await until(async () => /R\$\s15,50/.test(await summary()), { message: 'shipping' });
    assert.equal(await shipping.inputValue(), '15,50');
    await checkout.getByRole('button', { name: 'Desconto', exact: true }).click();
    const discount = checkout.getByLabel('Desconto geral (%)');
    await discount.fill('5,5');
    // 5,5 % of R$ 32,00 is R$ 1,76; the total adds the shipping.
    await until(async () => /R\$\s1,76/.test(await summary()), { message: 'discount' });
    assert.match(await checkout.locator('.composer-grand-total').innerText(), /R\$\s45,74/);
    assert.equal(await discount.inputValue(), '5,5');

    await discount.fill('5,5x');
    await fieldError(discount, 'Digite um número, como 15,50.');
    await discount.fill('150');
    await fieldError(discount, 'Use um valor até 100.');
    assert.doesNotMatch(await discount.ariaSnapshot(), /Use um valor/);
    await button('Finalizar venda').click();
    await toast('Corrija os campos destacados antes de salvar.');
    assert.equal((await salesPosts()).length, 0);
    await discount.fill('5,5');

    const quantity = page
      .locator('.composer-line', { hasText: 'Bolo' })
      .getByRole('textbox', { name: 'Quantidade', exact: true });
    await quantity.fill('-5');
    await quantity.blur();
    await fieldError(quantity, 'Use um valor maior que zero.');
    assert.equal(await quantity.inputValue(), '1');
    await quantity.fill('2');
    await quantity.blur();
    await until(async () => /R\$\s64,00/.test(await summary()), { message: 'quantity 2' });

    await button('Finalizar venda').click();
    await toast('Venda finalizada e estoque atualizado.');
    const [post] = await salesPosts();
    assert.equal(post.body.lines[0].quantity, 2);
    assert.match(post.body.notes, /\[Frete: R\$ 15\.50\]/);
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
    const [first] = await salesPosts();
    // Passes run one after another: a later sale sent by a later pass means every pass before
    // it has ended, so whatever they sent of the first sale is in the log by then.
    await addItem('pão', 'Pão francês');
    await app.fail({ method: 'POST', path: '/api/v1/sales', status: 503, times: 1 });
    await button('Salvar rascunho').first().click();
    await toast('Sem conexão estável. O rascunho foi protegido neste dispositivo.');
    await page.evaluate(() => dispatchEvent(new Event('online')));
    await until(async () => (await db()).sales.length >= 13, { message: 'the later sale' });
    const key = (post) => post.headers['idempotency-key'];
    const posts = await salesPosts();
    assert.ok(posts.filter((post) => key(post) === key(first)).length >= 2);
    assert.equal(new Set(posts.map(key)).size, 2);
    assert.equal((await db()).sales.length, 13);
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
    // A counter sale has no customer: its cell names the final consumer.
    assert.equal(
      (await row('VEN-0003').locator('td').nth(1).innerText()).trim(),
      'Consumidor final',
    );
    assert.match(
      await row('VEN-0003').locator('td').first().innerText(),
      /\d{2}\/\d{2}\/2026 \d{2}:\d{2}/,
    );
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

  it('a double "Concluir" completes once: one status change and one set of movements', async () => {
    await open();
    // The read of the document waits, so the second click lands while the first runs.
    await app.fail({ method: 'GET', path: '/api/v1/sales/2', delay: 400, times: 1 });
    const concluir = page
      .locator('.sales-table tbody tr', { hasText: 'VEN-0002' })
      .getByRole('button', { name: 'Concluir' });
    await concluir.dblclick();
    await toast('Venda concluída e estoque baixado automaticamente.');
    const log = await app.requests();
    const count = (method, path) =>
      log.filter((r) => r.method === method && r.path.startsWith(path)).length;
    assert.equal(count('PATCH', '/api/v1/sales/2/status'), 1);
    assert.equal(
      log.filter((r) => r.method === 'POST' && /\/stock-movements$/.test(r.path)).length,
      2,
    );
    const data = await db();
    assert.equal(data.catalogItems.find((i) => i.id === 1).stock_quantity, 115);
    assert.equal(data.catalogItems.find((i) => i.id === 2).stock_quantity, 1);
  });

  it('a completion refused by the service says why; a page that is not JSON says nothing technical', async () => {
    await open();
    await addItem('bolo', 'Bolo de cenoura');
    const quantity = page
      .locator('.composer-line', { hasText: 'Bolo' })
      .getByRole('textbox', { name: 'Quantidade', exact: true });
    await quantity.fill('4');
    await quantity.blur();
    await until(
      async () =>
        /R\$\s128,00/.test(await page.locator('.composer-checkout .composer-summary').innerText()),
      { message: 'quantity 4' },
    );
    await button('Finalizar venda').click();
    await toast('Estoque insuficiente para Bolo de cenoura. Venda registrada como pendente.');
    assert.equal(await page.getByText('quando a conexão estabilizar').count(), 0);

    await page.locator('.composer-tab--new').click();
    await addItem('pão', 'Pão francês');
    await app.fail({ method: 'POST', path: '/api/v1/sales', html: true, times: 1 });
    await button('Finalizar venda').click();
    await toast('Não foi possível salvar a operação.');
    assert.equal(await page.getByText('is not valid JSON').count(), 0);
    assert.equal(await page.getByText('Unexpected token').count(), 0);
  });

  it('a failed next page keeps the rows shown; the page number moves only on success', async () => {
    const seeded = app.api.db.sales;
    const base = seeded.find((s) => s.id === 1);
    for (let i = 0; i < 20; i++) {
      seeded.push({ ...base, id: 100 + i, number: `VEN-${String(100 + i).padStart(4, '0')}` });
    }
    await open();
    await until(async () => (await page.getByText('Página 1 de 2').count()) > 0, {
      message: 'two pages',
    });
    const rows = await page.locator('.sales-table tbody tr').count();
    await app.fail({ method: 'GET', path: '/api/v1/sales', status: 500, times: 1 });
    await button('Próxima').click();
    await until(
      async () => (await page.getByText('Não foi possível carregar a lista.').count()) > 0,
      { message: 'list error' },
    );
    assert.equal(await page.locator('.sales-table tbody tr').count(), rows);
    assert.equal(await page.getByText('Página 1 de 2').count(), 1);
    await button('Próxima').click();
    await until(async () => (await page.getByText('Página 2 de 2').count()) > 0, {
      message: 'page 2',
    });
    assert.equal(await page.getByText('Não foi possível carregar a lista.').count(), 0);
  });

  for (const [width, height, tabs] of [
    [1280, 850, 9],
    [900, 600, 5],
  ]) {
    it(`${tabs} open tabs at ${width} px scroll in their own row, not the page`, async () => {
      await page.setViewportSize({ width, height });
      try {
        await open();
        for (let i = 1; i < tabs; i++) await page.locator('.composer-tab--new').click();
        await until(async () => (await page.locator('.composer-tab').count()) > tabs, {
          message: `${tabs} tabs`,
        });
        const widths = await page.evaluate(() => ({
          page: document.documentElement.scrollWidth,
          window: window.innerWidth,
          row: document.querySelector('.composer-tabs').scrollWidth,
        }));
        assert.ok(widths.page <= widths.window, `page ${widths.page} > ${widths.window}`);
        assert.ok(widths.row > widths.window / 2, 'the tab row holds the tabs');
      } finally {
        await page.setViewportSize({ width: 1280, height: 850 });
      }
    });
  }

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
