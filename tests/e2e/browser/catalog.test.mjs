// Catalog and stock screens in Chromium against the fake API: the products and services
// registry, quick form, record page, CSV transfer and the stock page.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

const BASE = '/u/0/org/0';

describe('catalog and stock', () => {
  let app;
  let browser;
  let page;

  const text = (selector) => page.locator(selector).first().textContent();
  const toast = (message) =>
    until(
      async () => (await page.locator('app-toast-container').textContent())?.includes(message),
      {
        message: `toast "${message}"`,
      },
    );
  const apiCalls = async (method, path) =>
    (await app.requests()).filter((r) => r.method === method && r.path === path);
  const rowNamed = (name) => page.locator('app-catalog-registry tbody tr', { hasText: name });
  const dialog = () => page.locator('[role=dialog]').last();

  before(async () => {
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
    browser = await launchBrowser();
    page = browser.page;
    await browser.context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.member });
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  it('sends the registry query keys and keeps the columns across a reload', async () => {
    await page.goto(app.url + BASE + '/products');
    await untilElement(page, 'app-catalog-registry tbody tr:has-text("Pão francês")');
    await page.fill('input[name=catalog-search]', 'bol');
    await until(
      () =>
        rowNamed('Bolo de cenoura')
          .count()
          .then((n) => n === 1),
      { message: 'search' },
    );
    await page.click('button:has-text("Filtros")');
    await page.selectOption('select[name=status]', 'active');
    await page.check('input[name=low_stock]');
    const lists = await apiCalls('GET', '/api/v1/products');
    const last = lists.at(-1).query;
    assert.equal(last.search, 'bol');
    assert.equal(last.status, 'active');
    assert.equal(last.low_stock, 'true');
    assert.equal(last.page, '1');
    assert.equal(last.limit, '20');

    await page.click('button:has-text("Colunas")');
    const box = (label) =>
      page.locator('.dropdown-panel label', { hasText: label }).locator('input');
    // A fifth column is refused while four are shown.
    assert.equal(await box('Código').isDisabled(), true);
    await box('Categoria').uncheck();
    await box('Código').check();
    await page.reload();
    await untilElement(page, 'app-catalog-registry thead th:has-text("Código")');
    const stored = await page.evaluate(() =>
      localStorage.getItem('resource-list-columns:catalog:product'),
    );
    assert.deepEqual(JSON.parse(stored), ['name', 'code', 'price', 'status']);
  });

  it('creates with a required custom field, ends on the record page, and warns when values fail', async () => {
    app.api.db.catalogCustomFields.push({
      id: 2,
      organization_id: 10,
      code: 'origem',
      name: 'Origem',
      description: '',
      field_type: 'TEXT',
      is_required: true,
      is_active: true,
      sort_order: 1,
      configuration: {},
      applies_to: 'all',
    });
    await page.goto(app.url + BASE + '/products');
    await page.click('button:has-text("Novo produto")');
    await untilElement(page, '#catalog-quick-form');
    await page.fill('#catalog-quick-form input[name=name]', 'Biscoito de polvilho');
    await page.click('button[form=catalog-quick-form]');
    await toast('Preencha o campo obrigatório: Origem.');
    await page.fill('#catalog-field-2', 'Minas');
    await page.click('button[form=catalog-quick-form]');
    await untilPath(page, /\/products\/\d+\/general$/);
    await toast('Registro criado.');
    const id = page.url().match(/products\/(\d+)\//)[1];
    assert.deepEqual(
      app.api.db.catalogCustomValues.filter((v) => String(v.item_id) === id).map((v) => v.value),
      ['Minas'],
    );

    await page.goto(app.url + BASE + '/products');
    await page.click('button:has-text("Novo produto")');
    await page.fill('#catalog-quick-form input[name=name]', 'Rosca doce');
    await page.fill('#catalog-field-2', 'Bahia');
    await app.fail({
      method: 'PUT',
      path: '/api/v1/products/*',
      status: 500,
      body: { error: 'boom' },
    });
    await page.click('button[form=catalog-quick-form]');
    await toast('O item foi salvo, mas alguns campos adicionais não foram gravados.');
    await untilPath(page, /\/products\/\d+\/general$/);
    await until(() => page.locator('h1:has-text("Rosca doce")').count(), {
      message: 'record page',
    });
    app.api.db.catalogCustomFields.pop();
  });

  it('refuses negative prices and discounts above 100 % with a message, and reads "12,90"', async () => {
    const posts = async () => (await apiCalls('POST', '/api/v1/products')).length;
    const before = await posts();
    await page.goto(app.url + BASE + '/products');
    await page.click('button:has-text("Novo produto")');
    await untilElement(page, '#catalog-quick-form');
    await page.fill('#catalog-quick-form input[name=name]', 'Broa de milho');
    await page.fill('#catalog-quick-form input[name=sale_price]', '-5');
    await until(() => dialog().getByText('O valor não pode ser negativo.').count(), {
      message: 'field error',
    });
    await page.click('button[form=catalog-quick-form]');
    await toast('Revise os valores: preços, custo e estoque mínimo não podem ser negativos');
    assert.equal(await posts(), before);
    await page.fill('#catalog-quick-form input[name=sale_price]', '12,90');
    await page.fill('#catalog-quick-form input[name=minimum_stock]', '2,5');
    await page.click('button[form=catalog-quick-form]');
    await untilPath(page, /\/products\/\d+\/general$/);
    const created = (await apiCalls('POST', '/api/v1/products')).at(-1).body;
    assert.equal(created.sale_price, 12.9);
    assert.equal(created.minimum_stock, 2.5);

    await page.click('[role=tab]:has-text("Comercial")');
    await page.fill('#catalog-item-form input[name=max_discount_percent]', '150');
    await until(() => page.getByText('Use um valor até 100.').count(), { message: 'limit' });
    const id = page.url().match(/products\/(\d+)\//)[1];
    await page.click('#catalog-item-form button[type=submit]');
    await toast('Revise os valores: preços, custo e estoque mínimo não podem ser negativos');
    assert.equal((await apiCalls('PUT', `/api/v1/products/${id}`)).length, 0);
  });

  it('keeps numbers as typed when the keys come in bursts faster than the page draws', async () => {
    // Several input events in one task, then a drawn frame, then the next ones.
    const typeInBursts = (selector, text, burst) =>
      page.locator(selector).evaluate(
        async (input, [text, burst]) => {
          input.focus();
          const keys = [...text].map((_, i) => text.slice(0, i + 1));
          for (let at = 0; at < keys.length; at += burst) {
            for (const typed of keys.slice(at, at + burst)) {
              input.value = typed;
              input.dispatchEvent(new Event('input', { bubbles: true }));
            }
            await new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn)));
          }
          input.dispatchEvent(new Event('change', { bubbles: true }));
        },
        [text, burst],
      );
    await page.goto(app.url + BASE + '/products');
    await page.click('button:has-text("Novo produto")');
    await untilElement(page, '#catalog-quick-form');
    await page.fill('#catalog-quick-form input[name=name]', 'Torta de limão');
    await typeInBursts('#catalog-quick-form input[name=sale_price]', '1.234,56', 3);
    await typeInBursts('#catalog-quick-form input[name=minimum_stock]', '0.500', 2);
    await until(() => dialog().getByText('Digite um número, como 15,50.').count(), {
      message: 'a leading zero group is unreadable',
    });
    assert.equal(await page.inputValue('#catalog-quick-form input[name=sale_price]'), '1.234,56');
    await typeInBursts('#catalog-quick-form input[name=minimum_stock]', '0,5', 1);
    await page.click('button[form=catalog-quick-form]');
    await untilPath(page, /\/products\/\d+\/general$/);
    const created = (await apiCalls('POST', '/api/v1/products')).at(-1).body;
    assert.equal(created.sale_price, 1234.56);
    assert.equal(created.minimum_stock, 0.5);

    await page.click('[role=tab]:has-text("Comercial")');
    const limit = '#catalog-item-form input[name=max_discount_percent]';
    await typeInBursts(limit, '150', 2);
    await until(() => page.getByText('Use um valor até 100.').count(), { message: 'limit' });
    assert.equal(await page.inputValue(limit), '150');
    await typeInBursts(limit, '0,5', 1);
    assert.equal(await page.inputValue(limit), '0,5');
    const id = page.url().match(/products\/(\d+)\//)[1];
    await page.click('#catalog-item-form button[type=submit]');
    await until(async () => (await apiCalls('PUT', `/api/v1/products/${id}`)).length === 1, {
      message: 'saved',
    });
    assert.equal(
      (await apiCalls('PUT', `/api/v1/products/${id}`))[0].body.max_discount_percent,
      0.5,
    );
  });

  it('keeps the dialog on a SKU conflict and edits through the record page when the form is heavy', async () => {
    await page.goto(app.url + BASE + '/products');
    await page.click('button:has-text("Novo produto")');
    await page.fill('#catalog-quick-form input[name=name]', 'Pão repetido');
    await page.fill('#catalog-quick-form input[name=sku]', 'PAO-001');
    await page.click('button[form=catalog-quick-form]');
    await toast('Já existe um item com este SKU nesta organização.');
    assert.equal(await page.inputValue('#catalog-quick-form input[name=name]'), 'Pão repetido');
    await page.keyboard.press('Escape');

    const extra = [10, 11, 12, 13, 14].map((id) => ({
      id,
      organization_id: 10,
      code: `c${id}`,
      name: `Extra ${id}`,
      field_type: 'TEXT',
      is_required: false,
      is_active: true,
      configuration: {},
      applies_to: 'product',
    }));
    app.api.db.catalogCustomFields.push(...extra);
    await page.reload();
    await rowNamed('Bolo de cenoura').locator('button[aria-label^="Editar"]').click();
    await untilPath(page, /\/products\/2\/general$/);
    app.api.db.catalogCustomFields.splice(-5);
  });

  it('archives, runs a bulk action and deletes after confirmation', async () => {
    await page.goto(app.url + BASE + '/products');
    await untilElement(page, 'app-catalog-registry tbody tr:has-text("Bolo de cenoura")');
    await rowNamed('Bolo de cenoura').locator('button[aria-label^="Arquivar"]').click();
    await toast('Item arquivado.');
    assert.equal(app.api.db.catalogItems.find((i) => i.id === 2).is_archived, true);

    await rowNamed('Pão francês').locator('input[type=checkbox]').check();
    await rowNamed('Café torrado').locator('input[type=checkbox]').check();
    await page.locator('.registry-bulk-bar button', { hasText: 'Inativar' }).click();
    await toast('2 item(ns) atualizado(s).');
    assert.equal(app.api.db.catalogItems.find((i) => i.id === 1).is_active, false);

    await rowNamed('Café torrado').locator('button[aria-label^="Excluir"]').click();
    await until(
      () =>
        dialog()
          .textContent()
          .then((t) => t.includes('Excluir Café torrado 500 g?')),
      { message: 'confirm' },
    );
    await dialog().locator('button', { hasText: 'Excluir' }).click();
    await toast('Registro removido.');
    assert.equal(
      app.api.db.catalogItems.some((i) => i.id === 3),
      false,
    );
  });

  it('keeps categories, a saved layout and the services list', async () => {
    await page.goto(app.url + BASE + '/products/categories');
    await page.click('button:has-text("Nova categoria")');
    await page.fill('#catalog-category-form input[name=name]', 'Bebidas');
    await page.click('button[form=catalog-category-form]');
    await toast('Categoria salva.');
    await untilElement(page, '.categories__card:has-text("Bebidas")');

    await page.goto(app.url + BASE + '/products/fields');
    await untilElement(page, 'app-layout-editor');

    await page.goto(app.url + BASE + '/services');
    await untilElement(page, 'app-catalog-registry tbody tr:has-text("Encomenda de festa")');
    assert.match(await text('app-catalog-registry h2'), /Todos os serviços/);
    assert.equal(
      await page.locator('app-catalog-registry thead th', { hasText: 'Fornecedor' }).count(),
      0,
    );
  });

  it('edits a record across tabs, links suppliers, moves stock and archives', async () => {
    await page.goto(app.url + BASE + '/products/1/general');
    await untilElement(page, '#catalog-item-form input[name=name]');
    await page.fill('#catalog-item-form input[name=name]', 'Pão francês tradicional');
    await app.requests(); // the log is read below by time
    const before = (await apiCalls('GET', '/api/v1/products/1')).length;
    await page.click('[role=tab]:has-text("Comercial")');
    await untilPath(page, `${BASE}/products/1/commercial`);
    await page.fill('#catalog-item-form input[name=max_discount_percent]', '0');
    await page.click('[role=tab]:has-text("Geral")');
    assert.equal(
      await page.inputValue('#catalog-item-form input[name=name]'),
      'Pão francês tradicional',
    );
    assert.equal((await apiCalls('GET', '/api/v1/products/1')).length, before);
    await page.click('#catalog-item-form button[type=submit]');
    await toast('Alterações salvas.');
    const saved = (await apiCalls('PUT', '/api/v1/products/1')).at(-1).body;
    assert.equal(saved.name, 'Pão francês tradicional');
    assert.equal(saved.max_discount_percent, null);

    await page.click('[role=tab]:has-text("Fornecedores")');
    await page.click('button:has-text("Vincular fornecedor")');
    assert.equal(await page.isChecked('#supplier-link-form input[name=is_primary]'), true);
    await page.click('button[form=supplier-link-form]');
    await toast('Fornecedor vinculado ao produto.');
    await page.click('button:has-text("Vincular fornecedor")');
    assert.equal(await page.isChecked('#supplier-link-form input[name=is_primary]'), false);
    await page.keyboard.press('Escape');

    await page.click('[role=tab]:has-text("Estoque")');
    await page.click('app-item-stock button:has-text("Movimentar estoque")');
    await page.selectOption('select[name=movement_type]', 'out');
    await page.fill('input[name=quantity]', '500');
    await page.click('button[form=stock-movement-form]');
    await toast('A saída deixaria o estoque negativo. Revise a quantidade.');
    await page.selectOption('select[name=movement_type]', 'adjustment');
    await page.fill('input[name=quantity]', '-20');
    await page.click('button[form=stock-movement-form]');
    await toast('Movimentação registrada.');
    await until(() => text('.stock-balance').then((t) => t.includes('100 un')), {
      message: 'balance 100',
    });

    await page.click('button:has-text("Arquivar")');
    await toast('Cadastro arquivado.');
    await page.click('[role=tab]:has-text("Geral")');
    await until(() => page.locator('#catalog-item-form input[name=name]').isDisabled(), {
      message: 'read-only',
    });
    await page.click('button:has-text("Restaurar")');
    await toast('Cadastro restaurado.');
  });

  it('imports with update and exports the chosen columns under the filters', async () => {
    await page.goto(app.url + BASE + '/products');
    await page.click('app-catalog-registry button:has-text("Importar")');
    const csv = 'name;sku;sale_price\nPão francês;PAO-001;1,10\nBroa de milho;BRO-9;5\n';
    await page.setInputFiles('input[name=catalog-csv]', {
      name: 'itens.csv',
      mimeType: 'text/csv',
      buffer: Buffer.from(csv),
    });
    await untilElement(page, '.preview table');
    await page.check('input[name=duplicate_strategy][value=update]');
    await page.click('button:has-text("Importar registros")');
    await until(
      () =>
        dialog()
          .textContent()
          .then((t) => t.includes('Criados: 1') && t.includes('Atualizados: 1')),
      { message: 'result' },
    );
    assert.equal(app.api.db.catalogItems.find((i) => i.sku === 'PAO-001').sale_price, 1.1);
    await dialog().locator('button', { hasText: 'Fechar' }).last().click();

    await page.fill('input[name=catalog-search]', 'pão');
    await page.click('app-catalog-registry button:has-text("Exportar")');
    await untilElement(page, '.columns-list label');
    await page.click('button:has-text("Nenhuma")');
    const exportButton = page.locator('button:has-text("Baixar CSV")');
    await until(() => exportButton.isDisabled(), { message: 'no column, no export' });
    await page.locator('.columns-list label', { hasText: 'SKU' }).locator('input').check();
    await until(() => exportButton.isEnabled(), { message: 'one column' });
    // The names the page hands to its download links.
    await page.evaluate(() => {
      window.__saved = [];
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        if (this.download) window.__saved.push(this.download);
        return click.call(this);
      };
    });
    await page.click('button:has-text("Baixar CSV")');
    const [name] = await until(
      () => page.evaluate(() => (window.__saved.length ? window.__saved : null)),
      {
        message: 'export saved',
      },
    );
    assert.match(name, /^produtos-\d{4}-\d{2}-\d{2}\.csv$/);
    const exported = (await apiCalls('GET', '/api/v1/products/transfer/export')).at(-1).query;
    assert.equal(exported.columns, 'sku');
    assert.equal(exported.search, 'pão');
  });

  it('shows stock beyond 100 products, keeps a warehouse and completes a count', async () => {
    // Organization 11 holds 130 active products.
    await page.goto(app.url + '/u/0/org/1/stock');
    await until(
      () =>
        text('app-stock-position .stock-panel__lead').then((t) => t.trim().startsWith('130 itens')),
      {
        message: '130 products',
      },
    );
    await page.fill('app-stock-position input[type=search]', 'ATC-130');
    await until(
      () =>
        page
          .locator('app-stock-position tbody tr')
          .count()
          .then((n) => n === 1),
      { message: 'search' },
    );

    await page.goto(app.url + BASE + '/stock');
    await page.click('[role=tab]:has-text("Depósitos")');
    await page.click('button:has-text("Novo depósito")');
    await page.fill('#warehouse-form input[name=name]', 'Fábrica');
    await page.fill('#warehouse-form input[name=code]', 'FAB');
    await page.click('button[form=warehouse-form]');
    await toast('Depósito salvo.');
    await untilElement(page, '.stock-card:has-text("Fábrica")');

    await page.click('[role=tab]:has-text("Inventários")');
    await page.click('button:has-text("Nova contagem")');
    await page.click('button[form=count-form]');
    await toast('Contagem iniciada.');
    const inputs = page.locator('app-stock-count-sheet app-decimal-field input');
    await until(() => inputs.count(), { message: 'count sheet' });
    await page.click('button:has-text("Concluir inventário")');
    await toast('Conte todos os itens antes de concluir o inventário.');
    const n = await inputs.count();
    for (let i = 0; i < n; i++) await inputs.nth(i).fill(i === 0 ? '7' : '0');
    await page.click('button:has-text("Concluir inventário")');
    await toast('Inventário concluído e saldos atualizados.');
    assert.equal(app.api.db.inventoryCounts.at(-1).status, 'completed');
  });

  it('asks for no suppliers without suppliers.read, not even for the frame counters, and offers no stock writes to a reader', async () => {
    const reader = await launchBrowser();
    try {
      await reader.context.request.post(app.url + '/api/v1/auth/login', {
        data: ACCOUNTS.stockViewer,
      });
      await app.control('DELETE', '/__control/requests');
      await reader.page.goto(app.url + BASE + '/products/1/general');
      await untilElement(reader.page, '#catalog-item-form input[name=name]');
      await reader.page.goto(app.url + BASE + '/stock');
      await untilElement(reader.page, 'app-stock-position tbody tr');
      await reader.page.click('[role=tab]:has-text("Depósitos")');
      assert.equal(await reader.page.locator('button:has-text("Novo depósito")').count(), 0);
      assert.equal(await reader.page.locator('button:has-text("Movimentar")').count(), 0);
      // The frame's counters have been asked for, so none for suppliers follows later.
      const counted = (log) =>
        log.some((r) => r.path === '/api/v1/products' && r.query.limit === '1');
      await until(async () => counted(await app.requests()), { message: 'frame counters' });
      const log = await app.requests();
      assert.ok(log.some((r) => r.path === '/api/v1/products/1'));
      assert.deepEqual(
        log.filter((r) => r.path.startsWith('/api/v1/suppliers')).map((r) => r.path),
        [],
      );
    } finally {
      await reader.close();
    }
  });
});
