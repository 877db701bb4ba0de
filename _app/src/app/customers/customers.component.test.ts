import { ComponentFixture, TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap } from '@angular/router';
import { BehaviorSubject } from 'rxjs';
import { describe, expect, it } from 'vitest';
import { I18nService } from '../core/i18n/i18n.service';
import { normalizeCustomerLayout } from './customer-form-layout';
import { CustomerListStore } from './customer-list.store';
import { CustomersComponent } from './customers.component';
import { setupCustomers } from './customers-testing';

const page = (rows: object[], total = rows.length) => ({
  data: rows,
  pagination: { total, total_pages: 1 },
});

const storeOf = (fixture: ComponentFixture<CustomersComponent>) =>
  fixture.debugElement.injector.get(CustomerListStore);
const text = (fixture: ComponentFixture<unknown>) =>
  (fixture.nativeElement as HTMLElement).textContent!.replace(/\s+/g, ' ');
const button = (fixture: ComponentFixture<unknown>, label: string) =>
  [...(fixture.nativeElement as HTMLElement).querySelectorAll('button')].find(
    (b) => b.textContent!.trim() === label || b.getAttribute('aria-label') === label,
  )!;

function open(permissions: string[], section = 'customers') {
  const route = new BehaviorSubject(convertToParamMap({ section }));
  const env = setupCustomers(permissions, [
    { provide: ActivatedRoute, useValue: { paramMap: route } },
  ]);
  const fixture = TestBed.createComponent(CustomersComponent);
  fixture.detectChanges();
  const lists = () => env.http.match((r) => r.url === '/api/v1/customers');
  const stable = async () => {
    fixture.detectChanges();
    await fixture.whenStable();
  };
  return { ...env, fixture, view: storeOf(fixture), lists, stable };
}

describe('app-customers', () => {
  it('a newer search cancels the older list and its enrichment; the newest answer wins', async () => {
    const { http, settle } = setupCustomers(['customers.read']);
    const fixture = TestBed.createComponent(CustomersComponent);
    fixture.detectChanges();
    const lists = () => http.match((r) => r.url === '/api/v1/customers');
    lists()[0].flush(page([]));
    settle();

    const page$ = storeOf(fixture);
    page$.onSearch('ma');
    const [first] = lists();
    first.flush(page([{ id: 1, display_name: 'Maria' }]));
    const hydrateOfFirst = http.match((r) => r.url.startsWith('/api/v1/customers/1/'));
    expect(hydrateOfFirst).toHaveLength(3);
    page$.onSearch('mar');
    expect(hydrateOfFirst.every((r) => r.cancelled)).toBe(true);
    const [second] = lists();
    expect(second.request.params.get('search')).toBe('mar');
    second.flush(page([{ id: 2, display_name: 'Mariana' }]));
    for (const req of http.match((r) => r.url.startsWith('/api/v1/customers/2/'))) {
      req.flush({
        data: req.request.url.endsWith('contacts')
          ? [{ name: 'C', email: 'c@x', is_primary: true }]
          : [],
      });
    }
    await fixture.whenStable();
    expect(page$.rows().map((r) => [r.id, r.primaryContact?.email, r.enriching])).toEqual([
      [2, 'c@x', false],
    ]);
    http.verify();
  });

  it('Ctrl+K opens the customers palette only, and the palette keys choose actions', async () => {
    const { settle } = setupCustomers(['customers.read']);
    const fixture = TestBed.createComponent(CustomersComponent);
    fixture.detectChanges();
    settle();
    let frameSaw = 0;
    const frame = () => frameSaw++;
    window.addEventListener('keydown', frame);
    const key = new KeyboardEvent('keydown', {
      key: 'K',
      ctrlKey: true,
      cancelable: true,
      bubbles: true,
    });
    window.dispatchEvent(key);
    window.removeEventListener('keydown', frame);
    expect([key.defaultPrevented, frameSaw, storeOf(fixture).commandOpen()]).toEqual([
      true,
      0,
      true,
    ]);

    fixture.detectChanges();
    await fixture.whenStable();
    const el = fixture.nativeElement as HTMLElement;
    const input = el.querySelector<HTMLInputElement>('app-customer-command input')!;
    await vi.waitFor(() => expect(document.activeElement).toBe(input));
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowUp' }));
    fixture.detectChanges();
    expect(input.getAttribute('aria-activedescendant')).toBe('customer-command-option-3');
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    fixture.detectChanges();
    expect([storeOf(fixture).commandOpen(), storeOf(fixture).transferMode()]).toEqual([
      false,
      'export',
    ]);
  });

  it('opens the record page instead of the dialog for a heavy layout', async () => {
    const { http, settle } = setupCustomers(['customers.read', 'customers.create']);
    const fixture = TestBed.createComponent(CustomersComponent);
    fixture.detectChanges();
    const layout = http.expectOne((r) => r.url === '/api/v1/settings/organization');
    layout.flush({
      data: [
        {
          key: 'customer_form_layout',
          module_name: 'customers',
          value: { tabs: [1, 2, 3].map((i) => ({ id: `t${i}`, name: `T${i}`, sections: [] })) },
        },
      ],
    });
    settle();
    const router = TestBed.inject((await import('@angular/router')).Router);
    storeOf(fixture).openCreate();
    await fixture.whenStable();
    expect(storeOf(fixture).dialogOpen()).toBe(false);
    expect(router.url).toBe('/u/0/org/0/customers/new/customers');
  });

  it('a page of 20 shares its own rows; ticks survive the enrichment; a failed load keeps the rows with a retry', async () => {
    const { http, lists, stable, fixture, view } = open(['customers.read', 'customers.delete']);
    const rows = Array.from({ length: 20 }, (_, i) => ({
      id: i + 1,
      display_name: `C${i + 1}`,
      base_type: i < 5 ? 'business' : 'individual',
    }));
    lists()[0].flush(page(rows, 400));
    await stable();
    expect(text(fixture)).toContain('25% da base');
    expect(text(fixture)).toContain('75% da base');

    for (const name of ['C1', 'C2'])
      fixture.nativeElement.querySelector(`input[aria-label="Selecionar ${name}"]`).click();
    await stable();
    expect(text(fixture)).toContain('2 clientes selecionados');
    for (const req of http.match((r) => /^\/api\/v1\/customers\/\d+\//.test(r.url)))
      req.flush({ data: [] });
    await stable();
    expect(view.rows().every((r) => r.enriching === false)).toBe(true);
    expect(text(fixture)).toContain('2 clientes selecionados');

    view.load();
    lists()[0].flush('<html><body>Erro</body></html>', {
      status: 500,
      statusText: 'Server Error',
    });
    await stable();
    const alert = fixture.nativeElement.querySelector('[role="alert"]') as HTMLElement;
    expect(alert.textContent).toContain('Não foi possível carregar os clientes.');
    expect(text(fixture)).toContain('C20');
    expect(text(fixture)).not.toContain('Nenhum cliente cadastrado');
    button(fixture, 'Tentar novamente').click();
    expect(lists()).toHaveLength(1);
  });

  it('a failed first load shows the error and no call to create', async () => {
    const { lists, stable, fixture } = open(['customers.read', 'customers.create']);
    lists()[0].flush(null, { status: 503, statusText: 'Unavailable' });
    await stable();
    expect(text(fixture)).toContain('Não foi possível carregar os clientes.');
    expect(text(fixture)).not.toContain('Nenhum cliente cadastrado');
    expect(text(fixture)).not.toContain('Cadastrar o primeiro cliente');
    expect(button(fixture, 'Tentar novamente')).toBeTruthy();
  });

  it('the quick edit sends only the keys the row held or the user changed', async () => {
    const { http, lists, settle, stable, view } = open(['customers.read', 'customers.update']);
    lists()[0].flush(
      page([{ id: 4, display_name: 'Ana', status: 'active', base_type: 'individual' }]),
    );
    settle();
    await stable();
    const row = view.rows()[0];
    view.openEdit(row);
    const field = view.formTabs()[0].sections.flatMap((s) => s.fields);
    view.setValueOf(
      field.find((f) => f.key === 'display_name')!,
      'Ana Maria',
    );
    view.save();
    const put = http.expectOne({ method: 'PUT', url: '/api/v1/customers/4' });
    expect(put.request.body).toEqual({
      display_name: 'Ana Maria',
      status: 'active',
      base_type: 'individual',
    });
  });

  it('the quick edit saves nothing over custom values that failed to load, until a retry reads them', async () => {
    const { http, lists, settle, stable, view, fixture } = open([
      'customers.read',
      'customers.update',
    ]);
    http
      .expectOne((r) => r.url === '/api/v1/custom-fields')
      .flush({
        data: [{ id: 3, code: 'nivel', name: 'Nível', field_type: 'TEXT', is_active: true }],
      });
    lists()[0].flush(page([{ id: 4, display_name: 'Ana', status: 'active' }]));
    settle();
    await stable();
    view.layout.set({
      tabs: [
        {
          id: 't1',
          name: 'Geral',
          sections: [
            { id: 's1', name: 'Dados', fields: [{ id: 'core:display_name' }, { id: 'custom:3' }] },
          ],
        },
      ],
    } as never);
    view.openEdit(view.rows()[0]);
    http
      .expectOne('/api/v1/customers/4/custom-fields')
      .flush('down', { status: 500, statusText: 'Error' });
    await stable();
    expect(text(fixture)).toContain('Não foi possível carregar os campos personalizados');
    view.formSources.setCustomValue('custom:3', 'prata');
    view.save();
    http.expectNone({ method: 'PUT', url: '/api/v1/customers/4' });

    view.quickSession.retry();
    http.expectOne('/api/v1/customers/4/custom-fields').flush({
      data: [{ custom_field_id: 3, value: 'ouro' }],
    });
    view.save();
    http.expectOne({ method: 'PUT', url: '/api/v1/customers/4' }).flush({ data: {} });
    expect(
      http.expectOne({ method: 'PUT', url: '/api/v1/customers/4/custom-fields' }).request.body,
    ).toEqual({ values: [{ custom_field_id: 3, value: 'prata' }] });
  });

  it('the quick dialog holds its save while a number custom field does not read', async () => {
    const { http, lists, settle, stable, view, toasts } = open([
      'customers.read',
      'customers.create',
    ]);
    TestBed.inject(I18nService).setLocale('pt-BR');
    lists()[0].flush(page([]));
    settle();
    view.customFields.set([{ id: 8, name: 'Limite', field_type: 'DECIMAL' }]);
    view.layout.set(
      normalizeCustomerLayout({
        requiredPlacement: 'in_sections',
        tabs: [
          {
            id: 't',
            name: 'Geral',
            sections: [
              {
                id: 's',
                name: 'Dados',
                description: '',
                columns: 2,
                fields: [{ id: 'core:display_name' }, { id: 'custom:8' }],
              },
            ],
          },
        ],
      }),
    );
    view.openCreate();
    await stable();
    const fields = view.formTabs()[0].sections.flatMap((s) => s.fields);
    view.setValueOf(
      fields.find((f) => f.key === 'display_name')!,
      'Ana',
    );
    const limit = document.querySelector<HTMLInputElement>('input[id="custom:8"]')!;
    limit.value = '15,5x';
    limit.dispatchEvent(new Event('input'));
    await stable();
    view.save();
    expect(http.match({ method: 'POST', url: '/api/v1/customers' })).toEqual([]);
    expect(toasts()).toContain('warning: Corrija os campos destacados antes de salvar.');
    limit.value = '15,5';
    limit.dispatchEvent(new Event('input'));
    await stable();
    view.save();
    http.expectOne({ method: 'POST', url: '/api/v1/customers' }).flush({ data: { id: 3 } });
    const values = http.expectOne({ method: 'PUT', url: '/api/v1/customers/3/custom-fields' });
    expect(values.request.body).toEqual({ values: [{ custom_field_id: 8, value: 15.5 }] });
  });

  it('other sections show the base total from a one-row count and no figure of unread rows', async () => {
    const { http, stable, fixture } = open(['customers.read'], 'categories');
    const hero = () => (fixture.nativeElement as HTMLElement).querySelector('.customer-hero')!;
    await stable();
    expect(text(fixture)).toMatch(/BASE TOTAL\s*—/);
    expect(hero().getAttribute('aria-busy')).toBe('true');
    const count = http.expectOne((r) => r.url === '/api/v1/customers');
    expect(count.request.params.get('limit')).toBe('1');
    count.flush({ data: [{ id: 1 }], pagination: { total: 137, total_pages: 137 } });
    await stable();
    const badges = text(fixture);
    expect(badges).toMatch(/BASE TOTAL\s*137\s*clientes cadastrados/);
    expect(badges).toMatch(/Todos os clientes\s*137/);
    // The page's rows were never read: their counts and the quality stay placeholders.
    expect(badges).toMatch(/PESSOA JURÍDICA\s*—\s*—/);
    expect(badges).toMatch(/REVISÃO CADASTRAL\s*—/);
    expect(badges).toMatch(/QUALIDADE DA BASE\s*—/);
    expect(badges).not.toContain('0%');
    expect(hero().getAttribute('aria-busy')).toBe('false');
  });

  it('the list shows placeholders, not zeros, until its first page is read', async () => {
    const { stable, fixture, lists } = open(['customers.read']);
    await stable();
    const shown = text(fixture);
    expect(shown).toMatch(/BASE TOTAL\s*—/);
    expect(shown).toMatch(/QUALIDADE CADASTRAL.*—\s*—\s*— pontos pedem atenção/);
    expect(shown).not.toContain('Base em revisão');
    lists()[0].flush(page([{ id: 1, display_name: 'A', status: 'pending' }]));
    await stable();
    expect(text(fixture)).toMatch(/BASE TOTAL\s*1/);
    expect(text(fixture)).toContain('1 ponto pede atenção');
  });

  it('the category dialog shows a stored business type as "Empresa" and upper-cases the country', async () => {
    const { http, stable, fixture } = open(
      ['customers.read', 'customers.update', 'customers.types.manage'],
      'categories',
    );
    http
      .expectOne((r) => r.url === '/api/v1/customer-types' && r.params.get('limit') === '20')
      .flush({
        data: [
          { id: 2, name: 'Atacado', code: 'atacado', base_type: 'business', country_code: 'BR' },
        ],
        pagination: { total: 1, total_pages: 1 },
      });
    await stable();
    button(fixture, 'Editar').click();
    await stable();
    const select = document.querySelector<HTMLSelectElement>('#catalog-base-type')!;
    expect(select.selectedOptions[0].textContent!.trim()).toBe('Empresa');
    const country = document.querySelector<HTMLInputElement>('#catalog-country')!;
    country.value = 'ar';
    country.dispatchEvent(new Event('input'));
    await stable();
    expect(country.value).toBe('AR');
  });

  it.each([
    ['categories', '/api/v1/customer-types'],
    ['tags', '/api/v1/tags'],
  ])(
    'a %s delete clicked twice while it runs is sent once, with one outcome',
    async (section, path) => {
      const { http, stable, fixture, toasts } = open(
        ['customers.read', 'customers.delete', 'customers.types.manage', 'customers.tags.manage'],
        section,
      );
      http
        .expectOne((r) => r.url === path && r.params.get('limit') === '20')
        .flush(page([{ id: 2, name: 'Atacado', code: 'atacado' }]));
      await stable();
      const remove = button(fixture, 'Excluir');
      remove.click();
      remove.click();
      await stable();
      expect(remove.disabled).toBe(true);
      remove.click();
      const deletes = http.match({ method: 'DELETE', url: `${path}/2` });
      expect(deletes).toHaveLength(1);
      deletes[0].flush(null);
      await stable();
      expect(toasts()).toEqual(['success: Registro removido.']);
      http
        .expectOne((r) => r.url === path && r.params.get('limit') === '20')
        .flush(page([{ id: 3, name: 'Varejo', code: 'varejo' }]));
      await stable();
      expect(button(fixture, 'Excluir').disabled).toBe(false);
    },
  );
});
