import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { RequestCase, expectRequestLine, sentBodies, setupHttp } from './api-testing';
import { SKIP_OFFLINE_CACHE } from './offline-cache-context';
import { SuppliersApiService } from './suppliers-api.service';

describe('SuppliersApiService', () => {
  let http: HttpTestingController;
  let api: SuppliersApiService;

  beforeEach(() => {
    http = setupHttp();
    api = TestBed.inject(SuppliersApiService);
  });
  afterEach(() => http.verify());

  const cases: RequestCase<SuppliersApiService>[] = [
    ['list defaults send no sort', (a) => a.list(), 'GET /api/v1/suppliers?page=1&limit=20'],
    [
      'list with every filter',
      (a) => a.list(2, 100, ' acme ', 'active', '-created_at'),
      'GET /api/v1/suppliers?page=2&limit=100&search=acme&status=active&sort=-created_at',
    ],
    [
      'blank search dropped',
      (a) => a.list(1, 20, '  ', ''),
      'GET /api/v1/suppliers?page=1&limit=20',
    ],
    [
      'related list',
      (a) => a.listRelated(3, 'bank-accounts'),
      'GET /api/v1/suppliers/3/bank-accounts',
    ],
    [
      'related create',
      (a) => a.saveRelated(3, 'contacts', {}),
      'POST /api/v1/suppliers/3/contacts',
    ],
    [
      'related update',
      (a) => a.saveRelated(3, 'addresses', {}, 9),
      'PUT /api/v1/suppliers/3/addresses/9',
    ],
    [
      'related delete',
      (a) => a.deleteRelated(3, 'contacts', 9),
      'DELETE /api/v1/suppliers/3/contacts/9',
    ],
    ['bulk', (a) => a.bulk('delete', [1]), 'POST /api/v1/suppliers/bulk-delete'],
    [
      'custom field update',
      (a) => a.saveCustomField({ code: 'a', name: 'A', field_type: 'TEXT' }, 4),
      'PUT /api/v1/suppliers/custom-fields/4',
    ],
    ['custom field values', (a) => a.customFieldValues(3), 'GET /api/v1/suppliers/3/custom-fields'],
    ['template', (a) => a.downloadTemplate(), 'GET /api/v1/suppliers/transfer/template'],
    ['export', (a) => a.exportCSV(), 'GET /api/v1/suppliers/transfer/export'],
  ];

  it.each(cases)('%s', (_name, call, line) => {
    expectRequestLine(http, api, call, line);
  });

  it('sends archived flags with archive and bulk, true by default', () => {
    api.archive(1).subscribe();
    api.archive(1, false).subscribe();
    api.bulk('archive', [1, 2]).subscribe();
    expect(sentBodies(http)).toEqual([
      { archived: true },
      { archived: false },
      { ids: [1, 2], archived: true },
    ]);
  });

  it('keeps the export out of the offline cache', () => {
    api.exportCSV().subscribe();
    const req = http.expectOne('/api/v1/suppliers/transfer/export');
    expect(req.request.context.get(SKIP_OFFLINE_CACHE)).toBe(true);
    req.flush(new Blob([]));
  });
});
