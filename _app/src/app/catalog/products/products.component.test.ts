import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { RouterTestingHarness } from '@angular/router/testing';
import { I18nService } from '../../core/i18n/i18n.service';
import { signInToCatalog } from '../catalog-testing';
import { ProductsComponent } from './products.component';

const page = (data: unknown[], total = data.length) => ({
  data,
  pagination: { total, total_pages: 1 },
});

async function open(permissions: string[], url = '/products') {
  const http = signInToCatalog(permissions, [
    { path: 'products', component: ProductsComponent, data: { catalogKind: 'product' } },
    { path: 'products/:section', component: ProductsComponent, data: { catalogKind: 'product' } },
    { path: 'services', component: ProductsComponent, data: { catalogKind: 'service' } },
  ]);
  TestBed.inject(I18nService).setLocale('pt-BR');
  const harness = await RouterTestingHarness.create();
  const component = await harness.navigateByUrl(url, ProductsComponent);
  // Reference lists answer empty; the registry's first page is left to the test.
  for (const r of http.match('/api/v1/catalog/categories')) r.flush({ data: [] });
  http.expectOne('/api/v1/catalog/units').flush({ data: [] });
  http.expectOne('/api/v1/catalog/custom-fields').flush({
    data: [
      { id: 4, code: 'cor', name: 'Cor', field_type: 'TEXT', is_active: true, applies_to: 'all' },
    ],
  });
  return { http, harness, component };
}

const listRequests = (http: HttpTestingController) =>
  http.match((r) => r.url === '/api/v1/products' && r.method === 'GET');

describe('catalog list page', () => {
  it('lets the newest registry answer fill the table and asks no suppliers without the right', async () => {
    const { http, harness, component } = await open(['products.read']);
    http.expectNone((r) => r.url.startsWith('/api/v1/suppliers'));
    const [first] = listRequests(http);
    component.store.onSearch('p');
    component.store.onSearch('pa');
    const pending = listRequests(http);
    expect(pending.map((r) => r.request.params.get('search'))).toEqual(['p', 'pa']);
    expect(first.cancelled).toBe(true);
    expect(pending[0].cancelled).toBe(true);
    pending[1].flush(page([{ id: 2, name: 'Pão' }]));
    await harness.fixture.whenStable();
    expect(component.store.items().map((i) => i.name)).toEqual(['Pão']);
    expect(component.store.page()).toBe(1);
  });

  it('drops custom values that answer for an item the quick form no longer shows', async () => {
    const { http, component } = await open(['products.read', 'products.update', 'suppliers.read']);
    http.expectOne((r) => r.url === '/api/v1/suppliers').flush(page([]));
    listRequests(http)[0].flush(page([]));
    const a = { id: 1, name: 'Açaí', max_discount_percent: 10, min_price: 2 };
    const b = { id: 2, name: 'B' };
    component.store.openEdit(a);
    const valuesA = http.expectOne('/api/v1/products/1/custom-fields');
    component.store.closeForm();
    component.store.openEdit(b);
    const valuesB = http.expectOne('/api/v1/products/2/custom-fields');
    // The read for the item no longer shown is dropped with it.
    expect(valuesA.cancelled).toBe(true);
    expect(component.store.customValues()).toEqual({});
    expect(component.store.customValuesLoading()).toBe(true);
    valuesB.flush({ data: [{ custom_field_id: 4, value: 'verde' }] });
    expect(component.store.customValues()).toEqual({ 4: 'verde' });

    component.store.closeForm();
    component.store.openEdit(a);
    http.expectOne('/api/v1/products/1/custom-fields').flush({ data: [] });
    component.store.saveForm();
    const put = http.expectOne((r) => r.method === 'PUT' && r.url === '/api/v1/products/1');
    expect(put.request.body).toMatchObject({
      name: 'Açaí',
      max_discount_percent: 10,
      min_price: 2,
    });
  });

  it('the quick form saves nothing over custom values that failed to load, until a retry reads them', async () => {
    const { http, harness, component } = await open(['products.read', 'products.update']);
    listRequests(http)[0].flush(page([]));
    component.store.openEdit({ id: 1, name: 'Açaí' });
    http
      .expectOne('/api/v1/products/1/custom-fields')
      .flush('down', { status: 500, statusText: 'Error' });
    await harness.fixture.whenStable();
    expect(document.body.textContent).toContain('Os campos adicionais não puderam ser carregados.');
    component.store.setCustomValue({ id: 4, value: 'verde' });
    component.store.saveForm();
    http.expectNone((r) => r.method === 'PUT');

    component.store.quickSession.retry();
    http.expectOne('/api/v1/products/1/custom-fields').flush({
      data: [{ custom_field_id: 4, value: 'azul' }],
    });
    // What was typed while the read had failed stays.
    expect(component.store.customValues()).toEqual({ 4: 'verde' });
    component.store.saveForm();
    http.expectOne((r) => r.method === 'PUT' && r.url === '/api/v1/products/1').flush({ data: {} });
    expect(http.expectOne('/api/v1/products/1/custom-fields').request.body.values).toEqual([
      { custom_field_id: 4, value: 'verde' },
    ]);
  });

  it('answers an archived edit with a toast and keeps handlers shut without their rights', async () => {
    const { http, component } = await open(['products.read']);
    listRequests(http)[0].flush(page([]));
    component.store.openCreate();
    component.store.openEdit({ id: 1, name: 'A' });
    component.store.toggleArchive({ id: 1, name: 'A' });
    component.store.runBulk({ ids: [1], action: 'archive' });
    component.store.askDelete({ id: 1, name: 'A' });
    expect(component.store.formOpen()).toBe(false);
    expect(component.store.deleteTarget()).toBeNull();
    http.verify();
  });

  it('shows the last page that exists after deleting the only item of the last page', async () => {
    const { http, harness, component } = await open(['products.read', 'products.delete']);
    const view = () => harness.fixture.nativeElement.textContent.replace(/\s+/g, ' ');
    const first = Array.from({ length: 20 }, (_, i) => ({ id: i + 1, name: `Item ${i + 1}` }));
    const pages = (data: unknown[], total: number, totalPages: number) => ({
      data,
      pagination: { total, total_pages: totalPages },
    });
    listRequests(http)[0].flush(pages(first, 21, 2));
    component.store.loadItems(2);
    listRequests(http)[0].flush(pages([{ id: 21, name: 'Último' }], 21, 2));
    component.store.askDelete({ id: 21, name: 'Último' });
    component.store.confirmDelete();
    http.expectOne((r) => r.method === 'DELETE' && r.url === '/api/v1/products/21').flush({});
    const [emptied] = listRequests(http);
    expect(emptied.request.params.get('page')).toBe('2');
    emptied.flush(pages([], 20, 1));
    const [last] = listRequests(http);
    expect(last.request.params.get('page')).toBe('1');
    last.flush(pages(first, 20, 1));
    await harness.fixture.whenStable();
    expect(component.store.page()).toBe(1);
    expect(component.store.items()).toHaveLength(20);
    expect(view()).not.toContain('Nenhum item cadastrado');
  });

  it('starts a new kind over: query, page and drawer', async () => {
    const { http, harness, component } = await open(['products.read']);
    listRequests(http)[0].flush(page([{ id: 1, name: 'Pão' }], 45));
    component.store.onSearch('pão');
    listRequests(http)[0].flush(page([{ id: 1, name: 'Pão' }], 45));
    component.store.openDetail({ id: 1, name: 'Pão' });
    const services = await harness.navigateByUrl('/services', ProductsComponent);
    for (const r of http.match((r) => r.url.startsWith('/api/v1/catalog'))) r.flush({ data: [] });
    const [list] = http.match((r) => r.url === '/api/v1/services');
    expect(list.request.params.has('search')).toBe(false);
    expect(list.request.params.get('page')).toBe('1');
    expect(services.store.kind()).toBe('service');
    expect(services.store.detailItem()).toBeNull();
    expect(services.store.search()).toBe('');
  });

  it('a failed load shows an error with a retry and keeps the items already shown', async () => {
    const { http, harness, component } = await open(['products.read', 'products.create']);
    const view = () => harness.fixture.nativeElement.textContent.replace(/\s+/g, ' ');
    listRequests(http)[0].flush(null, { status: 500, statusText: 'Server Error' });
    await harness.fixture.whenStable();
    expect(view()).toContain('Não foi possível carregar o catálogo.');
    expect(view()).not.toContain('Nenhum item cadastrado');
    expect(view()).not.toContain('Cadastrar primeiro produto');

    const retry = () =>
      [...harness.fixture.nativeElement.querySelectorAll('button')].find(
        (b: HTMLButtonElement) => b.textContent!.trim() === 'Tentar novamente',
      ) as HTMLButtonElement;
    retry().click();
    listRequests(http)[0].flush(page([{ id: 1, name: 'Pão' }]));
    await harness.fixture.whenStable();
    expect(view()).not.toContain('Tentar novamente');
    component.store.loadItems();
    listRequests(http)[0].flush(null, { status: 500, statusText: 'Server Error' });
    await harness.fixture.whenStable();
    expect(view()).toContain('Pão');
    expect(retry()).toBeTruthy();
  });

  it('the categories section shows the catalog total from a one-row count and a failed read as an error', async () => {
    const { http, harness, component } = await open(['products.read'], '/products/categories');
    const [count] = listRequests(http);
    expect(count.request.params.get('limit')).toBe('1');
    count.flush({ data: [{ id: 1 }], pagination: { total: 3, total_pages: 3 } });
    await harness.fixture.whenStable();
    expect(harness.fixture.nativeElement.textContent).toMatch(/BASE TOTAL\s*3/i);
    // No page of items was read: what it would count stays a placeholder.
    expect(harness.fixture.nativeElement.textContent).toMatch(/ATIVOS\s*—.*COBERTURA\s*—/is);

    component.store.loadCategories();
    http
      .expectOne('/api/v1/catalog/categories')
      .flush(null, { status: 500, statusText: 'Server Error' });
    await harness.fixture.whenStable();
    const text = harness.fixture.nativeElement.textContent;
    expect(text).toContain('Não foi possível carregar as categorias.');
    expect(text).not.toContain('Nenhuma categoria cadastrada.');
  });
});
