// The customers screens in Chromium against the fake API: list, quick dialog, record page,
// bulk actions, categories and tags, import and export (also inside the host).
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, it } from 'node:test';

import { ACCOUNTS, launchBrowser, startApp, until, untilElement, untilPath } from './harness.mjs';

const base = '/u/0/org/0';
const rowNames = (page) =>
  page.$$eval('app-customer-registry tbody .registry-name-cell strong', (els) =>
    els.map((e) => e.textContent.trim()),
  );
const toast = (page, text) =>
  until(() => page.locator(`text=${text}`).count(), {
    message: `toast "${text}"`,
  });

describe('customers', () => {
  let app;
  let browser;
  let page;
  const saveLayout = async (value) => {
    const { tokens } = await app.signIn(ACCOUNTS.customerManager);
    const res = await fetch(app.url + '/api/v1/settings/organization', {
      method: 'POST',
      headers: {
        'Content-Type': 'application/json',
        Authorization: `Bearer ${tokens.access_token}`,
        'X-Auth-Mode': 'bearer',
        'X-Organization-ID': '10',
      },
      body: JSON.stringify({
        key: 'customer_form_layout',
        module_name: 'customers',
        value,
      }),
    });
    assert.ok(res.ok, `layout saved: ${res.status}`);
  };

  before(async () => {
    app = await startApp({ staticDir: process.env.QV_E2E_DIST || undefined });
    browser = await launchBrowser();
    page = browser.page;
    await browser.context.request.post(app.url + '/api/v1/auth/login', {
      data: ACCOUNTS.customerManager,
    });
  });
  after(async () => {
    await browser?.close();
    await app?.close();
  });

  it('lists, searches, filters and keeps the chosen columns across a reload', async () => {
    await page.goto(app.url + `${base}/customers`);
    await until(async () => (await rowNames(page)).length === 4, {
      message: 'four rows',
    });
    await untilElement(page, 'text=compras@bompreco.example');

    await page.fill('app-customer-registry input[type="search"]', 'mercado');
    await until(async () => (await rowNames(page)).join() === 'Mercado Bom Preço', {
      message: 'search result',
    });
    await page.fill('app-customer-registry input[type="search"]', 'zzz');
    await untilElement(page, 'text=Nenhum cliente encontrado');
    await page.fill('app-customer-registry input[type="search"]', '');

    await page.click('button:has-text("Filtros")');
    await page.click('.filters-panel button:has-text("Empresa")');
    await until(async () => (await rowNames(page)).length === 2, {
      message: 'business rows',
    });
    const filtered = (await app.requests()).filter((r) => r.path === '/api/v1/customers').at(-1);
    assert.equal(filtered.query.base_type, 'business');
    await page.click('.filters-panel button:has-text("Limpar filtros")');
    await until(async () => (await rowNames(page)).length === 4, {
      message: 'all rows again',
    });

    await page.click('button:has-text("Colunas")');
    await page.click('.dropdown-panel label:has-text("Tipo") input');
    await page.click('.dropdown-panel label:has-text("Identificador") input');
    await until(() => page.isDisabled('.dropdown-panel label:has-text("Criado em") input'), {
      message: 'a fifth column refused',
    });
    await page.reload();
    await until(
      async () =>
        (
          await page.$$eval('app-customer-registry thead th', (t) =>
            t.map((x) => x.textContent.trim()),
          )
        ).includes('Identificador'),
      {
        message: 'stored columns',
      },
    );
    const stored = await page.evaluate(() =>
      JSON.parse(localStorage.getItem('resource-list-columns:customers')),
    );
    assert.deepEqual(stored, ['display_name', 'primary_contact', 'status', 'id']);
  });

  it('creates and edits in the quick dialog, sending a typed fiscal document only when changed', async () => {
    await page.click('button:has-text("＋ Novo cliente")');
    await untilElement(page, '#customer-quick-form');
    await page.fill('[id="core:display_name"]', 'Padaria Sol');
    await page.fill('[id="core:legal_name"]', 'Padaria Sol Ltda');
    await page.fill('[id="core:identifier"]', ' 11.222.333/0001-81 ');
    await page.click('button[form="customer-quick-form"]');
    await toast(page, 'Cliente criado.');
    const created = (await app.requests()).find(
      (r) => r.method === 'POST' && r.path === '/api/v1/customers',
    );
    assert.equal(created.body.primary_identifier, '11.222.333/0001-81');

    await until(async () => (await rowNames(page)).includes('Padaria Sol'), {
      message: 'new row',
    });
    const row = page.locator('app-customer-registry tbody tr', {
      hasText: 'Padaria Sol',
    });
    await row.locator('button[title="Editar"]').click();
    await untilElement(page, '#customer-quick-form');
    assert.match(await page.inputValue('[id="core:identifier"]'), /•/);
    await page.fill('[id="core:display_name"]', 'Padaria Sol Nascente');
    await page.click('button[form="customer-quick-form"]');
    await toast(page, 'Cliente atualizado.');
    const updated = (await app.requests())
      .filter((r) => r.method === 'PUT' && /^\/api\/v1\/customers\/\d+$/.test(r.path))
      .at(-1);
    assert.equal(updated.body.display_name, 'Padaria Sol Nascente');
    assert.equal('primary_identifier' in updated.body, false);
  });

  it('opens the record page for a heavy layout: create, sub-records, reveal and consents', async () => {
    const tabs = [1, 2, 3].map((i) => ({
      id: `t${i}`,
      name: `Aba ${i}`,
      sections: [],
    }));
    await saveLayout({ requiredPlacement: 'separate_section', tabs });
    await page.goto(app.url + `${base}/customers`);
    await untilElement(page, 'app-customer-registry tbody tr');
    await page.click('button:has-text("＋ Novo cliente")');
    await untilPath(page, `${base}/customers/new/customers`);
    await untilElement(page, 'text=Novo cliente');
    await page.fill('[id="core:display_name"]', 'Rede Norte');
    await page.fill('[id="core:legal_name"]', 'Rede Norte SA');
    await page.fill('[id="core:identifier"]', '529.982.247-25');
    await page.click('button:has-text("Criar cliente")');
    await toast(page, 'Cliente criado.');
    await until(() => /\/customers\/\d+\/customers$/.test(new URL(page.url()).pathname), {
      message: 'record URL',
    });
    const id = new URL(page.url()).pathname.split('/').at(-2);

    await page.click('[role="tab"]:has-text("Contatos")');
    await page.click('button:has-text("＋ Adicionar")');
    await untilElement(page, '#related-form');
    await page.click('button[form="related-form"]');
    await toast(page, 'Preencha: Nome.');
    await page.fill('#related-form-name', 'Beatriz');
    await page.fill('#related-form-email', 'bia@rede.example');
    await page.click('button[form="related-form"]');
    await toast(page, 'Registro criado.');
    await untilElement(page, 'text=bia@rede.example');

    await page.click('[role="tab"]:has-text("Identificadores")');
    await untilElement(page, 'button:has-text("Revelar")');
    await page.click('button:has-text("Revelar")');
    await untilElement(page, 'text=529.982.247-25');

    await page.click('[role="tab"]:has-text("Privacidade")');
    const marketing = page.locator('.record-list li', { hasText: 'Marketing' });
    await marketing.locator('button:has-text("Conceder")').click();
    await toast(page, 'Consentimento concedido.');
    await until(() => marketing.locator('button:has-text("Revogar")').count(), {
      message: 'granted',
    });
    const consent = (await app.requests()).find(
      (r) => r.method === 'POST' && r.path === `/api/v1/customers/${id}/consents`,
    );
    assert.deepEqual(consent.body, {
      version: '1.0',
      source: 'ui',
      purpose: 'marketing',
      status: 'granted',
    });

    const download = page.waitForEvent('download');
    await page.click('button:has-text("Exportar dados (JSON)")');
    assert.equal((await download).suggestedFilename(), `cliente-${id}.json`);
    await saveLayout(null);
  });

  it('saves a record only over custom values it read, and a save left mid-way still sends them', async () => {
    await app.fail({ method: 'GET', path: '/api/v1/customers/1/custom-fields', status: 500 });
    await page.goto(app.url + `${base}/customers/1/customers`);
    await untilElement(
      page,
      'text=Não foi possível carregar os campos personalizados deste cliente.',
    );
    const save = page.locator('button:has-text("Salvar alterações")');
    assert.equal(await save.isDisabled(), true);
    await page.click('.record-read-notice button:has-text("Tentar novamente")');
    await until(async () => !(await save.isDisabled()), { message: 'custom values read' });

    await app.fail({ method: 'PUT', path: '/api/v1/customers/1', delay: 1500 });
    await page.fill('[id="core:display_name"]', 'Padaria Nova');
    const before = (await app.requests()).length;
    await save.click();
    await page.click('a:has-text("← Todos os clientes")');
    await untilElement(page, 'app-customer-registry tbody tr');
    const sentValues = async () =>
      (await app.requests())
        .slice(before)
        .find((r) => r.method === 'PUT' && r.path === '/api/v1/customers/1/custom-fields');
    await until(sentValues, { message: 'custom values sent after the page was left' });
    assert.deepEqual((await sentValues()).body.values, [
      { custom_field_id: 1, value: '1990-05-12' },
    ]);
    await toast(page, 'Cliente atualizado.');
  });

  it('a record answered from the offline copy says so and is not saved until read fresh', async () => {
    await page.goto(app.url + `${base}/customers/2/customers`);
    await until(
      async () => !(await page.locator('button:has-text("Salvar alterações")').isDisabled()),
      {
        message: 'record read and kept on the device',
      },
    );
    // Within the application, so the answers it keeps on the device are not lost with the page.
    await page.click('a:has-text("← Todos os clientes")');
    await untilElement(page, 'app-customer-registry tbody tr');
    await app.fail({ method: 'GET', path: '/api/v1/customers/2', status: 503 });
    await page.goBack();
    await untilElement(page, 'text=Este cliente veio da cópia guardada neste dispositivo');
    const save = page.locator('button:has-text("Salvar alterações")');
    assert.equal(await save.isDisabled(), true);
    await page.fill('[id="core:display_name"]', 'Nome da cópia');
    await save.click({ force: true });
    await page.click('.record-read-notice button:has-text("Tentar novamente")');
    await until(async () => !(await save.isDisabled()), { message: 'read fresh' });
    const puts = (await app.requests()).filter(
      (r) => r.method === 'PUT' && r.path === '/api/v1/customers/2',
    );
    assert.deepEqual(puts, []);
    // What the user typed over the copy stays for the save over the fresh record.
    assert.equal(await page.inputValue('[id="core:display_name"]'), 'Nome da cópia');
  });

  it('archives and deletes a selection after confirming', async () => {
    await page.goto(app.url + `${base}/customers`);
    await until(async () => (await rowNames(page)).length >= 5, {
      message: 'rows',
    });
    const pick = (name) =>
      page
        .locator('app-customer-registry tbody tr', { hasText: name })
        .locator('input[type="checkbox"]')
        .check();
    await pick('João Pereira');
    await pick('Clínica Vida');
    await untilElement(page, 'text=2 clientes selecionados');
    await page.click('[role="region"][aria-label="Ações em lote"] button:has-text("Arquivar")');
    await untilElement(page, 'text=2 clientes serão afetados.');
    await page.click('app-resource-confirm-dialog button:has-text("Arquivar")');
    await toast(page, '2 clientes arquivados.');

    await pick('Rede Norte');
    await page.click('[role="region"] button:has-text("Excluir definitivamente")');
    await page.click('app-resource-confirm-dialog button:has-text("Excluir definitivamente")');
    await toast(page, '1 cliente excluído.');
    await until(async () => !(await rowNames(page)).includes('Rede Norte'), {
      message: 'row gone',
    });
  });

  it('keeps categories and tags, and a failed save keeps the dialog', async () => {
    await page.click('a:has-text("Tags")');
    await untilPath(page, `${base}/customers/tags`);
    await untilElement(page, 'app-customer-catalog tbody tr');
    await page.click('button:has-text("＋ Novo registro")');
    await page.fill('#catalog-name', '  Clientes   VIP ');
    await app.fail({
      method: 'POST',
      path: '/api/v1/tags',
      status: 500,
      body: {},
    });
    await page.click('button[form="customer-catalog-form"]');
    await toast(page, 'Não foi possível salvar este registro.');
    assert.equal(await page.inputValue('#catalog-name'), '  Clientes   VIP ');
    await page.click('button[form="customer-catalog-form"]');
    await toast(page, 'Registro criado com sucesso.');
    const tag = (await app.requests())
      .filter((r) => r.method === 'POST' && r.path === '/api/v1/tags')
      .at(-1);
    assert.deepEqual(tag.body, { name: 'clientes vip', description: '' });
    await until(
      async () =>
        (await page.locator('.module-tab', { hasText: 'Tags' }).textContent()).includes('2'),
      { message: 'tab counter' },
    );

    await page.click('a:has-text("Categorias")');
    await untilPath(page, `${base}/customers/categories`);
    await untilElement(page, 'app-customer-catalog tbody tr');
    // The tags table may still be on screen for a moment after the route changes.
    const heads = () =>
      page.$$eval('app-customer-catalog thead th', (t) => t.map((x) => x.textContent.trim()));
    await until(async () => (await heads())[0] === 'Categoria', { message: 'categories table' });
    assert.deepEqual(await heads(), ['Categoria', 'Ações']);
  });

  it('imports a file while showing its progress', async () => {
    await app.control('POST', '/__control/customers/job-plan', {
      polls: 2,
      end: 'completed',
      errors: 1,
    });
    await page.goto(app.url + `${base}/customers`);
    await untilElement(page, 'app-customer-registry tbody tr');
    await page.click('button:has-text("↑ Importar")');
    const csv = 'display_name;email\nLoja Azul;azul@x\n;sem-nome@x\n';
    await page.setInputFiles('#customer-transfer-file', {
      name: 'base.csv',
      mimeType: 'text/csv',
      buffer: Buffer.from(csv),
    });
    await page.click('button:has-text("Pré-visualizar")');
    await untilElement(page, 'text=2 primeira(s) linha(s)');
    await page.click('button[form="customer-transfer-form"]');
    await untilElement(page, 'text=Importando base…');
    await untilElement(page, 'text=Importação concluída');
    await toast(page, 'Importação concluída: 0 de 2 registros.');
    const upload = (await app.db()).customerUploads.at(-1);
    assert.equal(Buffer.from(upload.base64, 'base64').toString(), csv);
    await page.click('app-customer-transfer button:has-text("Fechar")');
  });

  it('exports the filtered base and downloads it, in the browser and inside the host', async () => {
    const exportOnce = async (target) => {
      await target.click('button:has-text("↓ Exportar")');
      await untilElement(target, 'text=COLUNAS (6/6)');
      await target.click('app-customer-transfer button:has-text("Nenhuma")');
      await until(() => target.isDisabled('button[form="customer-transfer-form"]'), {
        message: 'submit disabled without columns',
      });
      await target.click('app-customer-transfer button:has-text("Todas")');
      await target.click('button[form="customer-transfer-form"]');
      await untilElement(target, 'button:has-text("Baixar arquivo")', {
        timeout: 15_000,
      });
      const download = target.waitForEvent('download');
      await target.click('button:has-text("Baixar arquivo")');
      const file = await download;
      return {
        name: file.suggestedFilename(),
        bytes: await readFile(await file.path()),
      };
    };
    const expected = async (name) => {
      const id = name.match(/clientes_(\d+)\.csv/)[1];
      const res = await page.request.get(app.url + `/api/v1/customers/exports/${id}/download`, {
        headers: { 'X-Organization-ID': '10' },
      });
      return Buffer.from(await res.body());
    };

    await page.goto(app.url + `${base}/customers`);
    await untilElement(page, 'app-customer-registry tbody tr');
    const inBrowser = await exportOnce(page);
    assert.match(inBrowser.name, /^clientes_\d+\.csv$/);
    assert.ok(inBrowser.bytes.equals(await expected(inBrowser.name)));

    const { tokens } = await app.signIn(ACCOUNTS.customerManager);
    const host = await launchBrowser({
      desktop: true,
      storage: { 'quorvanta.desktop_access_token': tokens.access_token },
    });
    try {
      await host.page.goto(app.url + `${base}/customers`);
      await untilElement(host.page, 'app-customer-registry tbody tr');
      const inHost = await exportOnce(host.page);
      assert.ok(
        inHost.bytes.equals(await expected(inHost.name)),
        'the host bridge keeps the bytes',
      );
      const calls = await host.page.evaluate(() =>
        window.__DESKTOP_INTERNALS__.calls.map((c) => [c.args.url, c.args.response_encoding]),
      );
      assert.ok(
        calls.some(
          ([url, encoding]) => /exports\/\d+\/download/.test(url) && encoding === 'base64',
        ),
      );
    } finally {
      await host.close();
    }
    assert.deepEqual(browser.errors, []);
  });

  it('sends a category delete and a consent once however often they are clicked while slow', async () => {
    await page.goto(app.url + `${base}/customers/categories`);
    const row = page.locator('app-customer-catalog tbody tr', { hasText: 'Varejo' });
    await until(() => row.count(), { message: 'categories' });
    await app.fail({ method: 'DELETE', path: '/api/v1/customer-types/*', delay: 1500 });
    await row.locator('button[aria-label="Excluir"]').dblclick();
    await toast(page, 'Registro removido.');
    await until(async () => (await row.count()) === 0, { message: 'row gone' });
    const deletes = (await app.requests()).filter(
      (r) => r.method === 'DELETE' && r.path.startsWith('/api/v1/customer-types/'),
    );
    assert.equal(deletes.length, 1);
    assert.equal(await page.locator('text=Não foi possível remover o registro.').count(), 0);

    const [customer] = (await app.db()).customers;
    await page.goto(app.url + `${base}/customers/${customer.id}/privacy`);
    const analytics = page.locator('.record-list li', { hasText: 'Análise' });
    await until(() => analytics.locator('button:has-text("Conceder")').count(), {
      message: 'consent line',
    });
    await app.fail({
      method: 'POST',
      path: `/api/v1/customers/${customer.id}/consents`,
      delay: 1500,
    });
    await analytics.locator('button:has-text("Conceder")').dblclick();
    await toast(page, 'Consentimento concedido.');
    await until(() => analytics.locator('button:has-text("Revogar")').count(), {
      message: 'granted',
    });
    const grants = (await app.requests()).filter(
      (r) => r.method === 'POST' && r.path === `/api/v1/customers/${customer.id}/consents`,
    );
    assert.equal(grants.length, 1);
  });

  it('steps back to the page before when its last page empties', async () => {
    // 41 matches: pages of 20, 20 and 1.
    await app.control('POST', '/__control/customers/seed', { count: 41 });
    await page.goto(app.url + `${base}/customers`);
    await page.fill('app-customer-registry input[type="search"]', 'Cliente 0');
    const pager = page.locator('app-customer-registry .registry-pager__pages');
    await pager.locator('button:has-text("3")').click();
    const current = () => pager.locator('button[aria-current="page"]').textContent();
    await until(
      async () => (await current())?.trim() === '3' && (await rowNames(page)).length === 1,
      {
        message: 'the last page',
      },
    );
    const [last] = await rowNames(page);
    await page
      .locator('app-customer-registry tbody tr', { hasText: last })
      .locator('input[type="checkbox"]')
      .check();
    await page.click('[role="region"] button:has-text("Excluir definitivamente")');
    await page.click('app-resource-confirm-dialog button:has-text("Excluir definitivamente")');
    await toast(page, '1 cliente excluído.');
    await until(
      async () => (await current())?.trim() === '2' && (await rowNames(page)).length === 20,
      {
        message: 'the page before',
      },
    );
    assert.ok(!(await rowNames(page)).includes(last));
  });
});
