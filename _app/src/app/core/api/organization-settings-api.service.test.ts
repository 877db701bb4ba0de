import { TestBed } from '@angular/core/testing';
import { HttpTestingController } from '@angular/common/http/testing';
import { firstValueFrom } from 'rxjs';
import { setupHttp, requestLine } from './api-testing';
import { OrganizationSettingsApiService } from './organization-settings-api.service';

describe('OrganizationSettingsApiService', () => {
  let http: HttpTestingController;
  let settings: OrganizationSettingsApiService;

  beforeEach(() => {
    http = setupHttp();
    settings = TestBed.inject(OrganizationSettingsApiService);
  });
  afterEach(() => http.verify());

  const layout = { tabs: [] };
  it.each<[string, object, unknown]>([
    [
      'the first entry with the key',
      {
        data: [
          { key: 'other', value: 1 },
          { key: 'customer_form', value: layout },
          { key: 'customer_form', value: 2 },
        ],
      },
      layout,
    ],
    ['no entry with the key', { data: [{ key: 'other', value: 1 }] }, null],
    ['no data list', {}, null],
    ['a data that is not a list', { data: { key: 'customer_form', value: 1 } }, null],
  ])('load reads %s', async (_, answer, expected) => {
    const value = firstValueFrom(settings.load('customers', 'customer_form'));
    const req = http.expectOne(() => true);
    expect(requestLine(req.request)).toBe('GET /api/v1/settings/organization?module=customers');
    req.flush(answer);
    expect(await value).toEqual(expected);
  });

  it('load gives null on an error, read lets the error through', async () => {
    const loaded = firstValueFrom(settings.load('customers', 'k'));
    http
      .expectOne(() => true)
      .flush({ error: 'boom' }, { status: 500, statusText: 'Server Error' });
    expect(await loaded).toBeNull();

    const read = firstValueFrom(settings.read('customers', 'k'));
    http.expectOne(() => true).flush({ error: 'boom' }, { status: 503, statusText: 'Unavailable' });
    await expect(read).rejects.toMatchObject({ status: 503 });
  });

  it('save posts key, module name and value, and errors reach the caller', async () => {
    const saved = firstValueFrom(settings.save('catalog', 'catalog_form:product', layout));
    const req = http.expectOne(() => true);
    expect(requestLine(req.request)).toBe('POST /api/v1/settings/organization');
    expect(req.request.body).toEqual({
      key: 'catalog_form:product',
      module_name: 'catalog',
      value: layout,
    });
    req.flush({ error: 'forbidden' }, { status: 403, statusText: 'Forbidden' });
    await expect(saved).rejects.toMatchObject({ status: 403 });
  });
});
