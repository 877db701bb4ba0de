import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { RequestCase, expectRequestLine, sentBodies, setupHttp } from './api-testing';
import { CatalogApiService, catalogPath } from './catalog-api.service';
import { SKIP_OFFLINE_CACHE } from './offline-cache-context';

describe('CatalogApiService', () => {
  let http: HttpTestingController;
  let api: CatalogApiService;

  beforeEach(() => {
    http = setupHttp();
    api = TestBed.inject(CatalogApiService);
  });
  afterEach(() => http.verify());

  const cases: RequestCase<CatalogApiService>[] = [
    ['products, defaults', (a) => a.list('product'), 'GET /api/v1/products?page=1&limit=20'],
    [
      'services for the service kind',
      (a) => a.list('service'),
      'GET /api/v1/services?page=1&limit=20',
    ],
    [
      'services with page and limit',
      (a) => a.list('service', 2, 50),
      'GET /api/v1/services?page=2&limit=50',
    ],
    [
      'every filter, in order',
      (a) =>
        a.list('product', 1, 20, {
          search: ' caneta ',
          categoryId: 3,
          status: 'active',
          lowStock: true,
          sort: 'name',
        }),
      'GET /api/v1/products?page=1&limit=20&search=caneta&category_id=3&status=active&low_stock=true&sort=name',
    ],
    [
      'blank filters dropped, low stock off',
      (a) =>
        a.list('product', 1, 20, {
          search: '  ',
          categoryId: null,
          status: '',
          lowStock: false,
          sort: '',
        }),
      'GET /api/v1/products?page=1&limit=20',
    ],
    [
      'export with columns and filters',
      (a) => a.exportCSV('service', { search: 'x', lowStock: true, sort: 'name' }, ['name', 'sku']),
      'GET /api/v1/services/transfer/export?columns=name,sku&search=x&low_stock=true',
    ],
    ['save without id creates', (a) => a.save('product', {}), 'POST /api/v1/products'],
    ['save with id updates', (a) => a.save('service', {}, 8), 'PUT /api/v1/services/8'],
    ['save with id 0 updates', (a) => a.saveCategory({}, 0), 'PUT /api/v1/catalog/categories/0'],
    ['archive', (a) => a.archive('product', 4), 'PATCH /api/v1/products/4/archive'],
    ['bulk', (a) => a.bulkUpdate('service', [1], 'restore'), 'PATCH /api/v1/services/bulk'],
    [
      'stock movements of a product',
      (a) => a.stockMovements(4),
      'GET /api/v1/products/4/stock-movements',
    ],
    [
      'item supplier link',
      (a) => a.saveItemSupplier(4, {}, 2),
      'PUT /api/v1/products/4/suppliers/2',
    ],
    ['warehouse create', (a) => a.saveWarehouse({}), 'POST /api/v1/inventory/warehouses'],
    ['inventory count', (a) => a.inventoryCount('a b'), 'GET /api/v1/inventory/counts/a%20b'],
    [
      'complete count',
      (a) => a.completeInventoryCount(3),
      'POST /api/v1/inventory/counts/3/complete',
    ],
    [
      'custom field values',
      (a) => a.customFieldValues('service', 5),
      'GET /api/v1/services/5/custom-fields',
    ],
    ['template', (a) => a.downloadTemplate('product'), 'GET /api/v1/products/transfer/template'],
  ];

  it.each(cases)('%s', (_name, call, line) => {
    expectRequestLine(http, api, call, line);
  });

  it.each([
    ['product', '/api/v1/products'],
    ['service', '/api/v1/services'],
    ['stock', '/api/v1/services'],
    ['', '/api/v1/services'],
  ])('kind %j lives under %s', (kind, path) => {
    expect(catalogPath(kind)).toBe(path);
  });

  it('sends the bodies the server expects', () => {
    api.archive('product', 1, false).subscribe();
    api.bulkUpdate('product', [1, 2], 'inactivate').subscribe();
    api.completeInventoryCount(3).subscribe();
    api.saveCustomFieldValues('product', 1, [{ custom_field_id: 2, value: ['a'] }]).subscribe();
    expect(sentBodies(http)).toEqual([
      { archived: false },
      { ids: [1, 2], action: 'inactivate' },
      {},
      { values: [{ custom_field_id: 2, value: ['a'] }] },
    ]);
  });

  it('sends an import as multipart with the duplicate strategy and keeps exports out of the cache', () => {
    api.importCSV('product', new File(['x'], 'itens.csv'), 'update').subscribe();
    api.exportCSV('product').subscribe();
    const [imported, exported] = http.match(() => true);
    const form = imported.request.body as FormData;
    expect((form.get('file') as File).name).toBe('itens.csv');
    expect(form.get('duplicate_strategy')).toBe('update');
    expect(exported.request.responseType).toBe('blob');
    expect(exported.request.context.get(SKIP_OFFLINE_CACHE)).toBe(true);
    imported.flush({ data: {} });
    exported.flush(new Blob([]));
  });
});
