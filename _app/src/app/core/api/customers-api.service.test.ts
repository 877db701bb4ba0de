import { HttpErrorResponse } from '@angular/common/http';
import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { firstValueFrom } from 'rxjs';
import { RequestCase, expectRequestLine, setupHttp } from './api-testing';
import { SKIP_OFFLINE_CACHE } from './offline-cache-context';
import { CustomersApiService } from './customers-api.service';
import { Customer } from './customer.models';

describe('CustomersApiService', () => {
  let http: HttpTestingController;
  let api: CustomersApiService;

  beforeEach(() => {
    http = setupHttp();
    api = TestBed.inject(CustomersApiService);
  });
  afterEach(() => http.verify());

  const cases: RequestCase<CustomersApiService>[] = [
    ['list defaults', (a) => a.list(), 'GET /api/v1/customers?page=1&limit=20&sort=-created_at'],
    [
      'list with blank filters',
      (a) => a.list(1, 20, '   ', '', '', '  '),
      'GET /api/v1/customers?page=1&limit=20&sort=-created_at',
    ],
    [
      'list with every filter, trimmed',
      (a) => a.list(2, 50, ' Ana ', 'active', 'business', ' name '),
      'GET /api/v1/customers?page=2&limit=50&sort=name&search=Ana&status=active&base_type=business',
    ],
    ['registry list defaults', (a) => a.listResource('tags'), 'GET /api/v1/tags?page=1&limit=20'],
    [
      'registry list with search and sort',
      (a) => a.listResource('customer-types', 3, 100, ' vip ', 'name'),
      'GET /api/v1/customer-types?page=3&limit=100&search=vip&sort=name',
    ],
    ['sub-resource', (a) => a.listCustomerResource(5, 'notes'), 'GET /api/v1/customers/5/notes'],
    ['id is encoded', (a) => a.getCustomer('1/../x?y'), 'GET /api/v1/customers/1%2F..%2Fx%3Fy'],
    ['bulk', (a) => a.bulk('archive', [1, 2]), 'POST /api/v1/customers/bulk-archive'],
    [
      'delete sub-resource',
      (a) => a.deleteCustomerResource(5, 'contacts', 9),
      'DELETE /api/v1/customers/5/contacts/9',
    ],
    ['reveal', (a) => a.revealIdentifier(5, 3), 'GET /api/v1/customers/5/identifiers/3/reveal'],
    ['export columns', (a) => a.exportColumns(), 'GET /api/v1/customers/exports/columns'],
    ['export download', (a) => a.downloadExport('j1'), 'GET /api/v1/customers/exports/j1/download'],
    ['import status', (a) => a.importStatus(4), 'GET /api/v1/customers/imports/4'],
  ];

  it.each(cases)('%s', (_name, call, line) => {
    expectRequestLine(http, api, call, line);
  });

  it('keeps sensitive answers out of the offline cache and asks downloads as blobs', () => {
    api.revealIdentifier(1, 2).subscribe();
    api.exportCustomer(1).subscribe();
    api.downloadExport(7).subscribe();
    api.getCustomer(1).subscribe();
    const [reveal, exported, download, plain] = http.match(() => true);
    expect(reveal.request.context.get(SKIP_OFFLINE_CACHE)).toBe(true);
    expect(exported.request.context.get(SKIP_OFFLINE_CACHE)).toBe(true);
    expect(download.request.context.get(SKIP_OFFLINE_CACHE)).toBe(true);
    expect(plain.request.context.get(SKIP_OFFLINE_CACHE)).toBe(false);
    expect([exported.request.responseType, download.request.responseType]).toEqual([
      'blob',
      'blob',
    ]);
    for (const r of [reveal, plain]) r.flush({});
    for (const r of [exported, download]) r.flush(new Blob(['x']));
  });

  it('sends imports as multipart form data with the configuration as JSON text', () => {
    const file = new File(['a;b\n1;2'], 'clientes.csv', { type: 'text/csv' });
    api.startImport(file, { delimiter: ';' }).subscribe();
    const req = http.expectOne('/api/v1/customers/imports');
    const form = req.request.body as FormData;
    expect(form).toBeInstanceOf(FormData);
    expect((form.get('file') as File).name).toBe('clientes.csv');
    expect(form.get('config')).toBe('{"delimiter":";"}');
    req.flush({ id: 1, status: 'pending' });
  });

  describe('hydrate', () => {
    it('answers an empty list without a request', async () => {
      expect(await firstValueFrom(api.hydrate([]))).toEqual([]);
    });

    it('picks the primary entry, else the first, else null, and counts a failed list as empty', async () => {
      const customers: Customer[] = [{ id: 1, display_name: 'Ana' }, { id: 2 }];
      const result = firstValueFrom(api.hydrate(customers));
      const answer = (url: string, body: object) => http.expectOne(url).flush(body);
      answer('/api/v1/customers/1/identifiers', {
        data: [{ id: 10 }, { id: 11, is_primary: true }],
      });
      answer('/api/v1/customers/1/contacts', { data: [{ id: 20 }, { id: 21 }] });
      answer('/api/v1/customers/1/addresses', { data: [] });
      answer('/api/v1/customers/2/identifiers', { data: [] });
      http
        .expectOne('/api/v1/customers/2/contacts')
        .flush({ error: 'boom' }, { status: 500, statusText: 'Error' });
      answer('/api/v1/customers/2/addresses', { data: [{ id: 30, is_primary: true }] });

      const [first, second] = await result;
      expect(first).toEqual({
        id: 1,
        display_name: 'Ana',
        primaryIdentifier: { id: 11, is_primary: true },
        primaryContact: { id: 20 },
        primaryAddress: null,
      });
      expect(second.primaryContact).toBeNull();
      expect(second.primaryAddress).toEqual({ id: 30, is_primary: true });
      expect(customers[0]).toEqual({ id: 1, display_name: 'Ana' });
    });
  });

  it('passes errors to the caller unchanged', async () => {
    const result = firstValueFrom(api.getCustomer(9));
    http
      .expectOne('/api/v1/customers/9')
      .flush({ error: 'not_found' }, { status: 404, statusText: 'Not Found' });
    const error = await result.catch((e: HttpErrorResponse) => e);
    expect(error).toBeInstanceOf(HttpErrorResponse);
    expect((error as HttpErrorResponse).error).toEqual({ error: 'not_found' });
  });
});
