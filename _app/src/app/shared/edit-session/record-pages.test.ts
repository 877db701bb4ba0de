// The record pages over one table: what a save sends when a part of the record failed to load,
// answered late, or came from this device's offline copy.
import { HttpTestingController, TestRequest } from '@angular/common/http/testing';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap } from '@angular/router';
import { BehaviorSubject, of } from 'rxjs';
import { describe, expect, it } from 'vitest';
import { markOfflineCopy } from '../../core/http/offline-cache.interceptor';
import { I18nService } from '../../core/i18n/i18n.service';
import { ToastService } from '../../core/toast/toast.service';
import { signInToCatalog } from '../../catalog/catalog-testing';
import { CatalogItemPageComponent } from '../../catalog/catalog-item-page/catalog-item-page.component';
import { setupCustomers } from '../../customers/customers-testing';
import { CustomerPageComponent } from '../../customers/customer-page/customer-page.component';
import { CustomerRecordStore } from '../../customers/customer-page/customer-record.store';
import { signInToSuppliers } from '../../suppliers/suppliers-testing';
import { SupplierPageComponent } from '../../suppliers/supplier-page/supplier-page.component';
import { SupplierRecordStore } from '../../suppliers/supplier-page/supplier-record.store';
import { EditSession } from './edit-session';

interface RecordPage {
  readonly name: string;
  /** The record's own path; its custom values live under `/custom-fields`. */
  readonly path: string;
  readonly record: Record<string, unknown>;
  /** A field another user changed since the device kept its copy. */
  readonly newer: readonly [string, unknown];
  readonly savedText: string;
  /** Signs in and mounts the page on record 7. */
  mount(): { http: HttpTestingController; fixture: ComponentFixture<unknown> };
  session(fixture: ComponentFixture<unknown>): EditSession<'record' | 'values'>;
  rename(fixture: ComponentFixture<unknown>, name: string): void;
  setValue(fixture: ComponentFixture<unknown>, id: number, value: string): void;
  save(fixture: ComponentFixture<unknown>): void;
  nameOf(body: Record<string, unknown>): unknown;
}

const routeOn = (id: string) => ({
  provide: ActivatedRoute,
  useValue: {
    paramMap: new BehaviorSubject(convertToParamMap({ id, section: 'general' })),
    data: of({ catalogKind: 'product' }),
  },
});

const pages: RecordPage[] = [
  {
    name: 'customer',
    path: '/api/v1/customers/7',
    record: { id: 7, display_name: 'Padaria Aurora', status: 'active' },
    newer: ['status', 'blocked'],
    savedText: 'success: Cliente atualizado.',
    mount() {
      const { http } = setupCustomers(['customers.read', 'customers.update'], [routeOn('7')]);
      return { http, fixture: TestBed.createComponent(CustomerPageComponent) };
    },
    session: (f) => customerStore(f).session,
    rename: (f, name) => customerStore(f).formSources.setFormField('display_name', name),
    setValue: (f, id, value) => customerStore(f).formSources.setCustomValue(`custom:${id}`, value),
    save: (f) => customerStore(f).save(),
    nameOf: (body) => body['display_name'],
  },
  {
    name: 'product',
    path: '/api/v1/products/7',
    record: { id: 7, name: 'Farinha', stock_quantity: 3, description: 'Antiga' },
    newer: ['description', 'Descrição de outro usuário'],
    savedText: 'success: Alterações salvas.',
    mount() {
      const http = signInToCatalog(['products.read', 'products.update'], [], [routeOn('7')]);
      TestBed.inject(I18nService).setLocale('pt-BR');
      return { http, fixture: TestBed.createComponent(CatalogItemPageComponent) };
    },
    session: (f) => (f.componentInstance as CatalogItemPageComponent).session,
    rename: (f, name) => (f.componentInstance as CatalogItemPageComponent).patch({ name }),
    setValue: (f, id, value) =>
      (f.componentInstance as CatalogItemPageComponent).setCustomValue(id, value),
    save: (f) => (f.componentInstance as CatalogItemPageComponent).save(),
    nameOf: (body) => body['name'],
  },
  {
    name: 'supplier',
    path: '/api/v1/suppliers/7',
    record: { id: 7, legal_name: 'Moinho Paulista Ltda', status: 'active', is_archived: false },
    newer: ['trade_name', 'Moinho Novo'],
    savedText: 'success: Fornecedor atualizado.',
    mount() {
      const http = signInToSuppliers(routeOn('7'), { isSuperAdmin: true });
      return { http, fixture: TestBed.createComponent(SupplierPageComponent) };
    },
    session: (f) => store(f).session,
    rename: (f, name) => store(f).update('legal_name', name),
    setValue: (f, id, value) => store(f).setCustomValue(id, value),
    save: (f) => store(f).save(),
    nameOf: (body) => body['legal_name'],
  },
];

function store(f: ComponentFixture<unknown>): SupplierRecordStore {
  return f.debugElement.injector.get(SupplierRecordStore);
}

function customerStore(f: ComponentFixture<unknown>): CustomerRecordStore {
  return f.debugElement.injector.get(CustomerRecordStore);
}

const stored = [
  { custom_field_id: 1, value: 'ouro' },
  { custom_field_id: 2, value: 'norte' },
  { custom_field_id: 3, value: 'antigo' },
];

function open(page: RecordPage) {
  const { http, fixture } = page.mount();
  fixture.detectChanges();
  const toasts = () =>
    TestBed.inject(ToastService)
      .toasts()
      .map((t) => `${t.tone}: ${t.message}`);
  const valuesUrl = `${page.path}/custom-fields`;
  const recordRead = () => http.expectOne({ method: 'GET', url: page.path });
  const valuesRead = () => http.expectOne({ method: 'GET', url: valuesUrl });
  /** Answers what the test does not look at: definitions, layouts, side lists. */
  const settle = () => {
    for (const req of http.match(
      (r) => r.method === 'GET' && r.url !== page.path && r.url !== valuesUrl,
    ))
      if (!req.cancelled) req.flush({ data: [], pagination: { total: 0, total_pages: 1 } });
    fixture.detectChanges();
  };
  const writes = () => http.match((r) => r.method !== 'GET');
  const text = () => (fixture.nativeElement as HTMLElement).textContent ?? '';
  return { http, fixture, toasts, recordRead, valuesRead, settle, writes, text, valuesUrl };
}

const fail = (req: TestRequest) => req.flush('down', { status: 500, statusText: 'Error' });

describe.each(pages)('the $name page', (page) => {
  it('with its custom values failed: an error with a retry, no save until they are read', () => {
    const p = open(page);
    p.recordRead().flush({ data: page.record });
    fail(p.valuesRead());
    p.settle();
    expect(p.text()).toContain('Tentar novamente');
    page.setValue(p.fixture, 3, 'novo');
    page.save(p.fixture);
    expect(p.writes()).toEqual([]);

    page.session(p.fixture).retry('values');
    p.valuesRead().flush({ data: stored });
    p.settle();
    expect(p.text()).not.toContain('Tentar novamente');
    page.save(p.fixture);
    p.http.expectOne({ method: 'PUT', url: page.path }).flush({ data: page.record });
    const values = p.http.expectOne({ method: 'PUT', url: p.valuesUrl });
    // The retry kept the value typed while the read had failed.
    expect(values.request.body.values).toEqual([
      { custom_field_id: 1, value: 'ouro' },
      { custom_field_id: 2, value: 'norte' },
      { custom_field_id: 3, value: 'novo' },
    ]);
  });

  it('with its custom values late: no save before they answer, and the answer keeps what was typed', () => {
    const p = open(page);
    p.recordRead().flush({ data: page.record });
    p.settle();
    const late = p.valuesRead();
    page.setValue(p.fixture, 3, 'digitado');
    page.save(p.fixture);
    expect(p.writes()).toEqual([]);
    late.flush({ data: stored });
    page.save(p.fixture);
    p.http.expectOne({ method: 'PUT', url: page.path }).flush({ data: page.record });
    expect(p.http.expectOne({ method: 'PUT', url: p.valuesUrl }).request.body.values).toEqual([
      { custom_field_id: 1, value: 'ouro' },
      { custom_field_id: 2, value: 'norte' },
      { custom_field_id: 3, value: 'digitado' },
    ]);
  });

  it('read from the offline copy: says so and saves nothing until it is read fresh', () => {
    const p = open(page);
    p.recordRead().flush(markOfflineCopy({ data: page.record }));
    p.valuesRead().flush({ data: stored });
    p.settle();
    expect(p.text()).toContain('cópia guardada neste dispositivo');
    page.rename(p.fixture, 'Nome editado');
    page.save(p.fixture);
    expect(p.writes()).toEqual([]);

    page.session(p.fixture).retry();
    const [key, value] = page.newer;
    p.recordRead().flush({ data: { ...page.record, [key]: value } });
    p.settle();
    expect(p.text()).not.toContain('cópia guardada neste dispositivo');
    page.save(p.fixture);
    // The fresh record, with the user's change on top.
    const body = p.http.expectOne({ method: 'PUT', url: page.path }).request.body;
    expect([body[key], page.nameOf(body)]).toEqual([value, 'Nome editado']);
  });

  it('a save started before the page is left sends its custom values and says how it ended', () => {
    const p = open(page);
    p.recordRead().flush({ data: page.record });
    p.valuesRead().flush({ data: stored });
    p.settle();
    page.rename(p.fixture, 'Nome editado');
    page.save(p.fixture);
    page.save(p.fixture);
    const put = p.http.expectOne({ method: 'PUT', url: page.path });
    expect(page.nameOf(put.request.body)).toBe('Nome editado');
    p.fixture.destroy();
    put.flush({ data: page.record });
    p.http.expectOne({ method: 'PUT', url: p.valuesUrl }).flush({ data: [] });
    expect(p.toasts()).toContain(page.savedText);
    p.http.expectNone({ method: 'GET', url: page.path });
  });
});
