// The supplier screens in Chromium against the fake API: the registry (search, filter, columns,
// quick create, bulk delete and restore), the record page (creation with custom values, edits on
// two tabs, sub-records, archive) and the CSV transfer.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

const LIST = '/u/0/org/0/suppliers';

describe('supplier screens', () => {
  let app;
  let browser;
  let token;

  before(async () => {
    app = await startApp();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  const db = () => app.db();
  const requests = async (method, path) =>
    (await app.requests()).filter((r) => r.method === method && r.path === path);
  const api = async (method, path, body) => {
    const res = await fetch(app.url + path, {
      method,
      headers: {
        'Content-Type': 'application/json',
        Authorization: `Bearer ${token}`,
        'X-Organization-ID': '10',
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return { status: res.status, bytes: Buffer.from(await res.arrayBuffer()) };
  };
  const rowNames = (page) =>
    page.locator('app-supplier-registry tbody strong.cell-title').allTextContents();
  const untilRows = (page, expected) =>
    until(async () => JSON.stringify(await rowNames(page)) === JSON.stringify(expected), {
      message: `rows ${JSON.stringify(expected)}`,
    });

  async function signIn() {
    await app.reset();
    await browser.context.clearCookies();
    const login = await browser.context.request.post(app.url + '/api/v1/auth/login', {
      data: ACCOUNTS.member,
    });
    assert.equal(login.status(), 200);
    ({
      tokens: { access_token: token },
    } = await app.signIn(ACCOUNTS.member));
  }

  async function openList(page) {
    await page.goto(app.url + LIST);
    await untilRows(page, ['Moinho Paulista', 'Serra Azul', 'Embala Já']);
  }

  it('searches, filters, keeps the columns across a reload, creates, deletes in bulk and restores', async () => {
    await signIn();
    const { page } = browser;
    await openList(page);

    await page.fill('app-supplier-registry input[type="search"]', 'serra');
    await untilRows(page, ['Serra Azul']);
    await page.fill('app-supplier-registry input[type="search"]', '');
    await page.click('app-supplier-registry button:has-text("Filtros")');
    await page.check('[aria-label="Filtros da base de fornecedores"] input[value="inactive"]');
    await untilRows(page, ['Embala Já']);
    assert.equal((await requests('GET', '/api/v1/suppliers')).at(-1).query.status, 'inactive');
    await page.click(
      '[aria-label="Filtros da base de fornecedores"] button:has-text("Limpar filtros")',
    );
    await untilRows(page, ['Moinho Paulista', 'Serra Azul', 'Embala Já']);

    // Website in for contact: kept across a reload.
    await page.click('app-supplier-registry button:has-text("Colunas")');
    await page.uncheck('app-supplier-registry .dropdown-panel label:has-text("Contato") input');
    await page.check('app-supplier-registry .dropdown-panel label:has-text("Website") input');
    await page.reload();
    await untilRows(page, ['Moinho Paulista', 'Serra Azul', 'Embala Já']);
    const headers = await page.locator('app-supplier-registry thead th').allTextContents();
    assert.deepEqual(headers.map((h) => h.trim()).filter(Boolean), [
      'Fornecedor',
      'Documento',
      'Website',
      'Situação',
      'Ações',
    ]);

    // Quick create.
    await page.click('button:has-text("Novo fornecedor")');
    await page.fill('#supplier-legal-name', 'Queijaria Minas Ltda');
    await page.fill('#supplier-trade-name', 'Queijaria Minas');
    await page.fill('#supplier-terms', '21');
    await page.click('app-supplier-quick-dialog button:has-text("Salvar fornecedor")');
    await until(async () => (await rowNames(page)).includes('Queijaria Minas'), {
      message: 'created row',
    });
    const created = (await db()).suppliers.find((s) => s.legal_name === 'Queijaria Minas Ltda');
    assert.equal(created.payment_terms_days, 21);

    // Bulk delete of three, one of them linked to a catalog item.
    assert.equal(
      (await api('POST', '/api/v1/products/1/suppliers', { supplier_id: 2 })).status,
      201,
    );
    for (const name of ['Moinho Paulista', 'Serra Azul', 'Embala Já'])
      await page.check(`[aria-label="Selecionar ${name}"]`);
    await page.click('app-registry-bulk-bar button:has-text("Excluir definitivamente")');
    await page.click('app-resource-confirm-dialog button:has-text("Excluir definitivamente")');
    await untilElement(
      page,
      'text=2 excluído(s). 1 vinculado(s) ao catálogo não puderam ser excluídos.',
    );
    await until(
      async () =>
        JSON.stringify((await rowNames(page)).sort()) ===
        JSON.stringify(['Queijaria Minas', 'Serra Azul']),
      { message: 'two rows left' },
    );
    assert.equal(await page.locator('app-registry-bulk-bar').count(), 0);

    // Archive one, then restore it from the archived filter.
    await page.click('[aria-label="Arquivar Serra Azul"]');
    await page.click('app-resource-confirm-dialog button:has-text("Arquivar")');
    await untilRows(page, ['Queijaria Minas']);
    await page.click('app-supplier-registry button:has-text("Filtros")');
    await page.check('[aria-label="Filtros da base de fornecedores"] input[value="archived"]');
    await untilRows(page, ['Serra Azul']);
    await page.click('app-supplier-registry .registry-title');
    await page.click('[aria-label="Restaurar Serra Azul"]');
    await page.click('app-resource-confirm-dialog button:has-text("Restaurar")');
    await untilElement(page, 'text=Fornecedor restaurado.');
    const restore = (await requests('POST', '/api/v1/suppliers/bulk-archive')).at(-1);
    assert.deepEqual(restore.body, { ids: [2], archived: false });
    assert.equal((await db()).suppliers.find((s) => s.id === 2).is_archived, false);
    assert.deepEqual(browser.errors.map(String), []);
  });

  it('creates a supplier with custom values, saves edits of two tabs at once, keeps contacts and archives', async () => {
    await signIn();
    await api('POST', '/api/v1/suppliers/custom-fields', {
      code: 'porte',
      name: 'Porte',
      field_type: 'SELECT',
      is_required: true,
      configuration: { options: ['Pequeno', 'Grande'] },
    });
    const { page } = browser;
    await page.goto(app.url + LIST + '/new');
    await untilElement(page, 'text=FORNECEDOR / NOVO CADASTRO');
    await page.fill('#supplier-page-legal-name', 'Granja Boa Vista Ltda');
    await untilElement(page, '#supplier-custom-1');
    await page.click('button:has-text("Criar fornecedor")');
    await untilElement(page, 'text=Preencha o campo obrigatório "Porte".');
    await page.selectOption('#supplier-custom-1', 'Grande');
    await page.click('button:has-text("Criar fornecedor")');
    const path = await untilPath(page, /\/suppliers\/\d+\/general$/);
    const id = Number(path.split('/').at(-2));
    assert.deepEqual(
      (await db()).supplierCustomValues.filter((v) => v.supplier_id === id).map((v) => v.value),
      ['Grande'],
    );

    // Edits on two tabs, one save.
    await untilElement(page, 'text=Salvar alterações');
    await page.fill('#supplier-page-legal-name', 'Granja Boa Vista S.A.');
    await page.click('[role="tab"]:has-text("Comercial")');
    await untilPath(page, `${LIST}/${id}/commercial`);
    await page.fill('input[name="payment_terms_days"]', '28');
    await page.click('button:has-text("Salvar alterações")');
    await untilElement(page, 'text=Fornecedor atualizado.');
    const puts = await requests('PUT', `/api/v1/suppliers/${id}`);
    assert.equal(puts.length, 1);
    assert.equal(puts[0].body.legal_name, 'Granja Boa Vista S.A.');
    assert.equal(puts[0].body.payment_terms_days, 28);

    // A contact added, then removed after the confirmation.
    await page.click('[role="tab"]:has-text("Contatos")');
    await page.click('button:has-text("＋ Novo contato")');
    await page.click('app-related-record-dialog button:has-text("Salvar contato")');
    assert.equal((await requests('POST', `/api/v1/suppliers/${id}/contacts`)).length, 0);
    await page.fill('app-related-record-dialog input[type="text"] >> nth=0', 'Lia Prado');
    await page.click('app-related-record-dialog button:has-text("Salvar contato")');
    await untilElement(page, 'app-supplier-page .record-list strong:has-text("Lia Prado")');
    await page.click('app-supplier-page .record-list button:has-text("Excluir")');
    await page.click('app-resource-confirm-dialog button:has-text("Excluir")');
    await untilElement(page, 'text=Nenhum contato cadastrado.');

    // Archived: read-only, no "＋" buttons.
    await page.click('app-supplier-page .page-head-actions button:has-text("Arquivar")');
    await untilElement(page, 'app-supplier-page .page-head-actions button:has-text("Restaurar")');
    assert.equal(await page.locator('button:has-text("＋ Novo contato")').count(), 0);
    await page.click('[role="tab"]:has-text("Geral")');
    assert.equal(await page.locator('#supplier-page-legal-name').isDisabled(), true);
    assert.equal(await page.locator('button:has-text("Salvar alterações")').count(), 0);
  });

  it('keeps the choices refused after a create, and the record after an update answered 204', async () => {
    await signIn();
    await api('POST', '/api/v1/suppliers/custom-fields', {
      code: 'porte',
      name: 'Porte',
      field_type: 'SELECT',
      configuration: { options: ['Pequeno', 'Grande'] },
    });
    const { page } = browser;
    const valuesPath = (url) => /\/api\/v1\/suppliers\/\d+\/custom-fields$/.test(url.pathname);
    await page.route(valuesPath, (route) =>
      route.request().method() === 'PUT'
        ? route.fulfill({ status: 500, contentType: 'application/json', body: '{"error":"x"}' })
        : route.continue(),
    );
    await page.goto(app.url + LIST + '/new');
    await page.fill('#supplier-page-legal-name', 'Granja Boa Vista Ltda');
    await untilElement(page, '#supplier-custom-1');
    await page.selectOption('#supplier-custom-1', 'Grande');
    await page.click('button:has-text("Criar fornecedor")');
    const path = await untilPath(page, /\/suppliers\/\d+\/general$/);
    const id = Number(path.split('/').at(-2));
    await untilElement(page, `text=FORNECEDOR / #${id}`);
    // The new address is a fresh page; the choice the server refused is still shown.
    await until(async () => (await page.inputValue('#supplier-custom-1')) === 'Grande', {
      message: 'the refused choice shown',
    });
    await page.unroute(valuesPath);

    const recordPath = (url) => url.pathname === `/api/v1/suppliers/${id}`;
    await page.route(recordPath, (route) =>
      route.request().method() === 'PUT' ? route.fulfill({ status: 204 }) : route.continue(),
    );
    await page.fill('#supplier-page-legal-name', 'Granja Boa Vista S.A.');
    await page.click('button:has-text("Salvar alterações")');
    await untilElement(page, 'text=Fornecedor atualizado.');
    await untilElement(page, `text=FORNECEDOR / #${id}`);
    assert.equal(await page.inputValue('#supplier-page-legal-name'), 'Granja Boa Vista S.A.');
    await page.unroute(recordPath);

    await page.click('button:has-text("Salvar alterações")');
    await until(async () => (await requests('PUT', `/api/v1/suppliers/${id}`)).length === 1, {
      message: 'the second save is an update',
    });
    assert.equal(
      (await requests('PUT', `/api/v1/suppliers/${id}`))[0].body.legal_name,
      'Granja Boa Vista S.A.',
    );
    assert.equal((await requests('POST', '/api/v1/suppliers')).length, 1);
    assert.equal((await db()).suppliers.filter((s) => s.legal_name.startsWith('Granja')).length, 1);
  });

  it('downloads the template, previews and imports a CSV, and exports byte for byte', async () => {
    await signIn();
    const { page } = browser;
    await openList(page);

    await page.click('app-supplier-registry button:has-text("Importar")');
    const template = page.waitForEvent('download');
    await page.click('app-supplier-transfer button:has-text("Baixar modelo")');
    const templateFile = await template;
    assert.equal(templateFile.suggestedFilename(), 'modelo-fornecedores.csv');
    assert.deepEqual(
      await readFile(await templateFile.path()),
      (await api('GET', '/api/v1/suppliers/transfer/template')).bytes,
    );

    const csv =
      'legal_name;trade_name;tax_id\nPadaria Central Ltda;Central;99.888.777/0001-66\nMoinho Paulista Ltda;Moinho;11.222.333/0001-81\n';
    await page.setInputFiles('app-supplier-transfer input[type="file"]', {
      name: 'lote.csv',
      mimeType: 'text/csv',
      buffer: Buffer.from(csv),
    });
    await untilElement(page, 'app-supplier-transfer .preview-head:has-text("2 de 2 linha(s)")');
    await page.click('app-supplier-transfer button:has-text("Importar")');
    await untilElement(page, 'text=1 criado(s) · 0 atualizado(s) · 1 ignorado(s) · 0 erro(s)');
    await page.click('app-supplier-transfer button:has-text("Fechar")');
    await until(async () => (await rowNames(page)).includes('Central'), {
      message: 'imported row',
    });

    await page.click('app-supplier-registry button:has-text("Exportar")');
    const exported = page.waitForEvent('download');
    await page.click('app-supplier-transfer button:has-text("Gerar arquivo")');
    const file = await exported;
    assert.equal(file.suggestedFilename(), 'fornecedores.csv');
    assert.deepEqual(
      await readFile(await file.path()),
      (await api('GET', '/api/v1/suppliers/transfer/export')).bytes,
    );
    assert.equal(await page.locator('app-supplier-transfer').count(), 0);
  });
});
