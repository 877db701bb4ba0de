import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap } from '@angular/router';
import { BehaviorSubject } from 'rxjs';
import { describe, expect, it } from 'vitest';
import { I18nService } from '../../core/i18n/i18n.service';
import {
  CustomerFormField,
  resolveCustomerFormTabs,
  normalizeCustomerLayout,
} from '../customer-form-layout';
import { setupCustomers } from '../customers-testing';
import { CustomerPageComponent } from './customer-page.component';
import { CustomerRecordStore } from './customer-record.store';

const field = (key: string): CustomerFormField =>
  resolveCustomerFormTabs(normalizeCustomerLayout(null), [])[0]
    .sections.flatMap((s) => s.fields)
    .find((f) => f.key === key)!;

function setup(
  params: Record<string, string>,
  permissions = ['customers.read', 'customers.create', 'customers.update'],
) {
  const route = new BehaviorSubject(convertToParamMap(params));
  const env = setupCustomers(permissions, [
    { provide: ActivatedRoute, useValue: { paramMap: route } },
  ]);
  const fixture = TestBed.createComponent(CustomerPageComponent);
  fixture.detectChanges();
  const go = (next: Record<string, string>) => route.next(convertToParamMap(next));
  return { ...env, fixture, page: fixture.debugElement.injector.get(CustomerRecordStore), go };
}

describe('app-customer-page', () => {
  it('keeps unsaved edits across tabs, in create mode too; another id loads', () => {
    const { http, settle, page, go } = setup({ id: 'new', section: 'customers' });
    settle();
    page.setValueOf(field('display_name'), 'Nova Cliente');
    page.setValueOf(field('identifier'), '123');
    go({ id: 'new', section: 'privacy' });
    expect([page.isCreate(), page.form()?.display_name, page.identifierValue()]).toEqual([
      true,
      'Nova Cliente',
      '123',
    ]);

    go({ id: '7', section: 'customers' });
    http
      .expectOne('/api/v1/customers/7')
      .flush({ data: { id: 7, display_name: 'Sete', primaryIdentifier: { value: '•••.789' } } });
    settle();
    page.setValueOf(field('display_name'), 'Sete editado');
    go({ id: '7', section: 'contacts' });
    go({ id: '7', section: 'customers' });
    expect(http.match('/api/v1/customers/7')).toHaveLength(0);
    expect([page.tab(), page.form()?.display_name, page.identifierValue()]).toEqual([
      'overview',
      'Sete editado',
      '•••.789',
    ]);
    go({ id: '8', section: 'customers' });
    http.expectOne('/api/v1/customers/8');
  });

  it('a create whose custom values fail counts as created, and the next save updates it', () => {
    const { http, settle, page, toasts } = setup({ id: 'new', section: 'customers' });
    settle();
    page.setValueOf(field('display_name'), 'Ana');
    page.setValueOf(field('identifier'), ' 529.982.247-25 ');
    page.formSources.setCustomValue('custom:3', 'ouro');
    page.save();
    const create = http.expectOne({ method: 'POST', url: '/api/v1/customers' });
    expect(create.request.body.primary_identifier).toBe('529.982.247-25');
    create.flush({ data: { id: 9, display_name: 'Ana' } });
    const values = http.expectOne({ method: 'PUT', url: '/api/v1/customers/9/custom-fields' });
    expect(values.request.body).toEqual({ values: [{ custom_field_id: 3, value: 'ouro' }] });
    values.flush(
      { error: { message: 'Valor inválido' } },
      { status: 422, statusText: 'Unprocessable' },
    );
    expect(toasts()).toContain('error: Valor inválido');

    http
      .expectOne('/api/v1/customers/9')
      .flush({ data: { id: 9, display_name: 'Ana', primaryIdentifier: { value: '•••.247-25' } } });
    settle();
    expect(page.isCreate()).toBe(false);
    page.setValueOf(field('display_name'), 'Ana Maria');
    page.save();
    const update = http.expectOne({ method: 'PUT', url: '/api/v1/customers/9' });
    expect(update.request.body.display_name).toBe('Ana Maria');
    expect('primary_identifier' in update.request.body).toBe(false);
    http.match({ method: 'POST', url: '/api/v1/customers' }).forEach(() => {
      throw new Error('a second create');
    });
  });

  it.each([
    ['pt-BR', '15,50', 15.5, '1.234,56', 1234.56, '1500,5'],
    ['en', '15.50', 15.5, '1,234.56', 1234.56, '1500.5'],
  ])(
    'number custom fields in %s read the locale, keep a stored value and hold the save while unreadable',
    (locale, typed, read, grouped, groupedRead, stored) => {
      const { http, settle, page, fixture, toasts } = setup({ id: '9', section: 'customers' });
      TestBed.inject(I18nService).setLocale(locale);
      http.expectOne('/api/v1/customers/9').flush({ data: { id: 9, display_name: 'Nove' } });
      settle();
      page.customFields.set([
        { id: 8, name: 'Limite', field_type: 'DECIMAL' },
        { id: 4, name: 'Filhos', field_type: 'NUMBER' },
      ]);
      page.layout.set(
        normalizeCustomerLayout({
          requiredPlacement: 'separate_section',
          tabs: [
            {
              id: 't',
              name: 'Geral',
              sections: [
                {
                  id: 's',
                  name: 'Extra',
                  description: '',
                  columns: 2,
                  fields: [{ id: 'custom:8' }, { id: 'custom:4' }],
                },
              ],
            },
          ],
        }),
      );
      page.formSources.setCustomValue('custom:8', '1500.5');
      fixture.detectChanges();
      const el = fixture.nativeElement as HTMLElement;
      const limit = el.querySelector<HTMLInputElement>('input[id="custom:8"]')!;
      const children = el.querySelector<HTMLInputElement>('input[id="custom:4"]')!;
      expect([limit.type, limit.value, children.getAttribute('inputmode')]).toEqual([
        'text',
        stored,
        'numeric',
      ]);
      const type = (input: HTMLInputElement, text: string) => {
        input.value = text;
        input.dispatchEvent(new Event('input'));
        fixture.detectChanges();
      };

      // A stored value that was never touched lets the record save.
      page.save();
      http.expectOne({ method: 'PUT', url: '/api/v1/customers/9' }).flush({ data: { id: 9 } });
      const unchanged = http.expectOne({ method: 'PUT', url: '/api/v1/customers/9/custom-fields' });
      expect(unchanged.request.body.values).toContainEqual({ custom_field_id: 8, value: '1500.5' });
      unchanged.flush({ data: [] });
      for (const reload of http.match('/api/v1/customers/9'))
        reload.flush({ data: { id: 9, display_name: 'Nove' } });
      settle();
      fixture.detectChanges();

      type(limit, typed);
      expect(page.customValues()['custom:8']).toBe(read);
      type(limit, grouped);
      expect(page.customValues()['custom:8']).toBe(groupedRead);
      type(children, '30,5');
      page.save();
      expect(http.match({ method: 'PUT' })).toEqual([]);
      expect(toasts()).toContain(
        locale === 'en'
          ? 'warning: Fix the highlighted fields before saving.'
          : 'warning: Corrija os campos destacados antes de salvar.',
      );
      type(children, '30');
      page.save();
      http.expectOne({ method: 'PUT', url: '/api/v1/customers/9' }).flush({ data: { id: 9 } });
      const values = http.expectOne({ method: 'PUT', url: '/api/v1/customers/9/custom-fields' });
      expect(values.request.body.values).toEqual(
        expect.arrayContaining([
          { custom_field_id: 8, value: groupedRead },
          { custom_field_id: 4, value: 30 },
        ]),
      );
    },
  );

  it('asks for notes and history only with their read permissions', () => {
    const { http, settle } = setup({ id: '5', section: 'customers' }, ['customers.read']);
    http.expectOne('/api/v1/customers/5').flush({ data: { id: 5, display_name: 'Cinco' } });
    const asked = http
      .match((r) => r.url.startsWith('/api/v1/customers/5/'))
      .map((r) => r.request.url);
    expect(asked).not.toContain('/api/v1/customers/5/notes');
    expect(asked).not.toContain('/api/v1/customers/5/audit');
    expect(asked).toContain('/api/v1/customers/5/contacts');
    expect(http.match((r) => r.url.includes('/organizations/members'))).toHaveLength(0);
    settle();
  });

  it('"Conceder" clicked twice while the consent is recorded sends one record', () => {
    const { http, settle, fixture, toasts } = setup({ id: '5', section: 'privacy' }, [
      'customers.read',
      'customers.consent.manage',
    ]);
    http.expectOne('/api/v1/customers/5').flush({ data: { id: 5, display_name: 'Cinco' } });
    settle();
    fixture.detectChanges();
    const grant = () =>
      [...fixture.nativeElement.querySelectorAll('button')].find(
        (b: HTMLButtonElement) => b.textContent!.trim() === 'Conceder',
      ) as HTMLButtonElement;
    const first = grant();
    first.click();
    first.click();
    fixture.detectChanges();
    expect(grant().disabled).toBe(true);
    grant().click();
    const posts = http.match({ method: 'POST', url: '/api/v1/customers/5/consents' });
    expect(posts).toHaveLength(1);
    posts[0].flush({ data: {} });
    expect(toasts()).toEqual(['success: Consentimento concedido.']);
    fixture.detectChanges();
    expect(grant().disabled).toBe(false);
  });

  it('a reader sees the consent buttons disabled', () => {
    const { http, settle, fixture } = setup({ id: '5', section: 'privacy' }, ['customers.read']);
    http.expectOne('/api/v1/customers/5').flush({ data: { id: 5, display_name: 'Cinco' } });
    settle();
    fixture.detectChanges();
    const buttons = [...fixture.nativeElement.querySelectorAll('button')].filter(
      (b: HTMLButtonElement) => ['Conceder', 'Revogar'].includes(b.textContent!.trim()),
    );
    expect(buttons.length).toBeGreaterThan(0);
    expect(buttons.every((b: HTMLButtonElement) => b.disabled)).toBe(true);
  });

  it('an identifier edit sends its masked value only when typed anew', () => {
    const { http, settle, page } = setup({ id: '7', section: 'identifiers' }, [
      'customers.read',
      'customers.identifiers.manage',
    ]);
    http.expectOne('/api/v1/customers/7').flush({ data: { id: 7, display_name: 'Sete' } });
    settle();
    const row = {
      id: 3,
      country_code: 'BR',
      identifier_type: 'cpf',
      value: '***.***.***-09',
      is_primary: true,
      is_verified: false,
    };
    const save = (edit: Record<string, unknown>) => {
      page.openEditRelated(row);
      for (const [key, value] of Object.entries(edit)) page.setRelatedField(key, value);
      page.saveRelated();
      const put = http.expectOne({ method: 'PUT', url: '/api/v1/customers/7/identifiers/3' });
      put.flush({ data: {} });
      settle();
      return put.request.body;
    };
    expect(save({ is_verified: true })).toEqual({
      country_code: 'BR',
      identifier_type: 'cpf',
      is_primary: true,
      is_verified: true,
    });
    expect(save({ value: '529.982.247-25' }).value).toBe('529.982.247-25');
  });
});
