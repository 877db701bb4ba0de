import { HttpErrorResponse } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';
import { firstValueFrom } from 'rxjs';
import { describe, expect, it } from 'vitest';
import { setupHttp } from '../core/api/api-testing';
import { FormLayoutDocument } from '../shared/form-layout/form-layout.models';
import { CustomerFormLayoutService } from './customer-form-layout.service';
import {
  CustomerFormSources,
  buildCatalogPayload,
  buildConsentBody,
  buildRelatedPayload,
  consentIsGranted,
  customerFormFrom,
  customerRecordTabOf,
  customerRecordUrl,
  customerSaveBody,
  defaultCustomerFormLayout,
  isHeavyCustomerForm,
  newCustomerForm,
  newCustomerUrl,
  normalizeCustomerLayout,
  parseFieldOptions,
  pickCustomerPayload,
  readCustomerApiError,
  readCustomerField,
  relatedSchemaOf,
  resolveCustomerFormTabs,
  slugifyCode,
  toPickerOptions,
  visibleDetailTabs,
  writeCustomerField,
} from './customer-form.model';

const definitions = [
  {
    id: 7,
    name: 'Segmento',
    field_type: 'select',
    description: 'vip:Cliente VIP|novo',
    is_required: true,
  },
  { id: 8, name: 'Limite', field_type: 'DECIMAL' },
  { id: 9, name: 'Cor', field_type: 'COLOR', is_active: false },
  { id: 10, name: 'Vazio', field_type: 'SELECT', description: '' },
  { id: 11, name: 'Estranho', field_type: 'GEO' },
];

const layoutWith = (
  tabs: FormLayoutDocument['tabs'],
  placement?: 'in_sections',
): FormLayoutDocument =>
  normalizeCustomerLayout({ requiredPlacement: placement ?? 'separate_section', tabs });

describe('resolving the customer form', () => {
  it('draws the built-in layout as the required section and "Dados Principais" with the status', () => {
    const tabs = resolveCustomerFormTabs(normalizeCustomerLayout(null), []);
    expect(tabs.map((t) => t.name)).toEqual(['Geral']);
    const [required, main] = tabs[0].sections;
    expect(required.fields.map((f) => [f.key, f.required])).toEqual([
      ['country_code', true],
      ['base_type', true],
      ['display_name', true],
      ['legal_name', true],
      ['identifier', true],
    ]);
    expect([main.name, main.fields.map((f) => f.key)]).toEqual(['Dados Principais', ['status']]);
    expect(required.fields[1].options.map((o) => o.value)).toEqual(['individual', 'business']);
  });

  it('resolves custom fields from the loaded definitions and drops unknown entries', () => {
    const tabs = resolveCustomerFormTabs(
      layoutWith([
        {
          id: 't',
          name: 'Geral',
          sections: [
            {
              id: 's',
              name: 'Extra',
              description: '',
              columns: 0,
              fields: [
                { id: 'custom:7', width: 'full' },
                { id: 'custom:8', width: 'wide' },
                { id: 'custom:9' },
                { id: 'custom:10' },
                { id: 'custom:11' },
                { id: 'custom:99' },
                { id: 'core:nope' },
                { id: 'core:trade_name', width: 'half' },
              ],
            },
          ],
        },
      ]),
      definitions,
    );
    const extra = tabs[0].sections.find((s) => s.id === 's')!;
    expect(extra.columns).toBe(2);
    expect(extra.fields.map((f) => [f.key, f.type, f.inputType, f.width, f.required])).toEqual([
      ['custom:7', 'SELECT', 'select', 'full', true],
      ['custom:8', 'NUMBER', 'number', 'auto', false],
      ['custom:9', 'TEXT', 'color', 'auto', false],
      ['custom:10', 'SELECT', 'select', 'auto', false],
      ['custom:11', 'TEXT', 'text', 'auto', false],
      ['trade_name', 'TEXT', undefined, 'half', false],
    ]);
    expect(extra.fields[0].options).toEqual([
      { value: 'vip', label: 'Cliente VIP' },
      { value: 'novo', label: 'novo' },
    ]);
    expect(extra.fields[3].options).toEqual([]);
  });

  it('places the required fields as the placement says; no tabs gives no tabs', () => {
    expect(resolveCustomerFormTabs({ tabs: [] }, [])).toEqual([]);
    const separate = resolveCustomerFormTabs(
      layoutWith([
        {
          id: 't',
          name: 'A',
          sections: [{ id: 's', name: 'S', description: '', columns: 2, fields: [] }],
        },
      ]),
      [],
    );
    expect(separate[0].sections.map((s) => s.name)).toEqual(['Campos obrigatórios', 'S']);
    const inside = resolveCustomerFormTabs(
      layoutWith(
        [
          {
            id: 't',
            name: 'A',
            sections: [
              { id: 's', name: 'S', description: '', columns: 2, fields: [{ id: 'core:status' }] },
            ],
          },
        ],
        'in_sections',
      ),
      [],
    );
    expect(inside[0].sections[0].fields.map((f) => f.key)).toEqual([
      'status',
      'country_code',
      'base_type',
      'display_name',
      'legal_name',
      'identifier',
    ]);
  });

  it.each<[string, number, number, boolean]>([
    ['the built-in layout', 1, 0, false],
    ['3 tabs', 3, 0, true],
    ['2 tabs holding 13 fields', 2, 8, true],
    ['2 tabs holding 12 fields', 2, 7, false],
  ])('heavy rule: %s', (_, tabCount, extraFields, heavy) => {
    const extraIds = [
      'core:trade_name',
      'core:data_classification',
      'custom:7',
      'custom:8',
      'custom:9',
      'custom:10',
      'custom:11',
      'core:status',
    ];
    const tabs = Array.from({ length: tabCount }, (_, i) => ({
      id: `t${i}`,
      name: `T${i}`,
      sections:
        i === 1
          ? [
              {
                id: 'x',
                name: 'X',
                description: '',
                columns: 2,
                fields: extraIds.slice(0, extraFields).map((id) => ({ id })),
              },
            ]
          : [],
    }));
    const layout = tabCount === 1 ? normalizeCustomerLayout(null) : layoutWith(tabs);
    expect(isHeavyCustomerForm(resolveCustomerFormTabs(layout, definitions))).toBe(heavy);
  });

  it.each<[string | undefined, { value: string; label: string }[]]>([
    ['', []],
    [undefined, []],
    [
      ' a | b:B:c || ',
      [
        { value: 'a', label: 'a' },
        { value: 'b', label: 'B:c' },
      ],
    ],
  ])('parseFieldOptions(%j)', (description, parsed) =>
    expect(parseFieldOptions(description)).toEqual(parsed),
  );
});

describe('form values', () => {
  it('routes custom fields, the fiscal document and record keys to their sources', () => {
    const state = {
      form: newCustomerForm(),
      custom: {} as Record<string, unknown>,
      identifier: '',
    };
    const sources: CustomerFormSources = {
      form: () => state.form,
      customValues: () => state.custom,
      identifierValue: () => state.identifier,
      setFormField: (key, value) => (state.form = { ...state.form, [key]: value }),
      setCustomValue: (key, value) => (state.custom = { ...state.custom, [key]: value }),
      setIdentifier: (value) => (state.identifier = value),
    };
    const tabs = resolveCustomerFormTabs(
      layoutWith([
        {
          id: 't',
          name: 'A',
          sections: [
            { id: 's', name: 'S', description: '', columns: 2, fields: [{ id: 'custom:8' }] },
          ],
        },
      ]),
      definitions,
    );
    const all = tabs[0].sections.flatMap((s) => s.fields);
    const by = (key: string) => all.find((f) => f.key === key)!;
    writeCustomerField(by('display_name'), 'Ana', sources);
    writeCustomerField(by('identifier'), null, sources);
    expect(readCustomerField(by('identifier'), sources)).toBe('');
    writeCustomerField(by('identifier'), 12345, sources);
    writeCustomerField(by('custom:8'), '3.5', sources);
    expect(readCustomerField(by('display_name'), sources)).toBe('Ana');
    expect(readCustomerField(by('custom:8'), sources)).toBe('3.5');
    expect(state.identifier).toBe('12345');
    expect(state.form['identifier']).toBeUndefined();
    expect(readCustomerField(by('display_name'), { ...sources, form: () => null })).toBe('');
  });

  it('keeps only writable keys, and sends a typed document that is not the one shown', () => {
    const form = {
      ...newCustomerForm(),
      id: 3,
      created_at: 'x',
      primaryIdentifier: {},
      display_name: 'Ana',
    };
    // The record's own keys stay behind; every field the form edits goes as it is.
    expect(pickCustomerPayload(form)).toStrictEqual({ ...newCustomerForm(), display_name: 'Ana' });
    expect(customerSaveBody(form, ' 123.456.789-09 ', '')['primary_identifier']).toBe(
      '123.456.789-09',
    );
    expect('primary_identifier' in customerSaveBody(form, '***.***.789-**', '***.***.789-**')).toBe(
      false,
    );
    expect('primary_identifier' in customerSaveBody(form, '   ', '')).toBe(false);
    expect(customerFormFrom({ display_name: 'B', legal_hold: undefined }).legal_hold).toBe(false);
  });
});

describe('readCustomerApiError', () => {
  const http = (status: number, error: unknown) =>
    new HttpErrorResponse({ status, error, url: '/api/v1/customers' });

  it.each<[string, unknown, string]>([
    [
      'field messages, empty ones skipped',
      http(422, { error: { fields: { display_name: 'obrigatório', legal_name: '' } } }),
      'display_name: obrigatório',
    ],
    ['inner message', http(400, { error: { message: 'CPF inválido' } }), 'CPF inválido'],
    ['plain text body', http(400, 'Documento duplicado'), 'Documento duplicado'],
    ['body message', http(400, { message: 'Falhou aqui' }), 'Falhou aqui'],
    [
      'a bare error code is no message',
      http(400, { error: 'Não foi possível salvar o cliente.' }),
      'Não foi possível salvar o cliente.',
    ],
    [
      'HTML body falls to the status',
      http(403, '<!DOCTYPE html><html><body>Forbidden</body></html>'),
      'Você não tem permissão para salvar clientes.',
    ],
    [
      'client summary falls to the status',
      http(409, null),
      'Já existe um registro com este código.',
    ],
    ['422 without body', http(422, null), 'Dados inválidos. Revise os campos destacados.'],
    ['no connection', http(0, null), 'Sem conexão com o servidor.'],
    [
      '500 with HTML body',
      http(502, '<html><h1>Bad gateway</h1></html>'),
      'Não foi possível salvar o cliente.',
    ],
    [
      'host error text',
      new Error('Falha ao acessar http://x: recusada'),
      'Falha ao acessar http://x: recusada',
    ],
  ])('%s', (_, error, message) => expect(readCustomerApiError(error)).toBe(message));

  it('takes the caller fallback', () => {
    expect(readCustomerApiError(http(500, null), 'Não foi possível salvar o registro.')).toBe(
      'Não foi possível salvar o registro.',
    );
  });
});

describe('sub-records, consents and catalog bodies', () => {
  it.each<[string, string, Record<string, unknown>, Record<string, unknown>]>([
    ['tag id 0 left out', 'tags', { tag_id: '0', id: 4 }, {}],
    ['tag id not a number left out', 'tags', { tag_id: 'abc' }, {}],
    ['tag id as number', 'tags', { tag_id: '12' }, { tag_id: 12 }],
    [
      'contact primary only as boolean',
      'contacts',
      { name: ' Ana ', is_primary: 'true', email: '', x: 1 },
      { name: ' Ana ', is_primary: false },
    ],
    [
      'identifier flags',
      'identifiers',
      { value: '1', is_primary: true, is_verified: true },
      { value: '1', is_primary: true, is_verified: true },
    ],
    [
      'note pinned false kept',
      'notes',
      { content: 'Oi', is_pinned: false },
      { content: 'Oi', is_pinned: false },
    ],
  ])('%s', (_, resource, values, body) => {
    expect(buildRelatedPayload(relatedSchemaOf(resource)!, values)).toEqual(body);
  });

  it('builds picker options', () => {
    expect(toPickerOptions([], 'Nenhuma tag cadastrada')).toEqual([
      { id: 0, label: 'Nenhuma tag cadastrada' },
    ]);
    expect(
      toPickerOptions(
        [
          { id: '2', name: ' vip ' },
          { id: 3, label: 'L' },
          { id: 4, code: 'c' },
          { id: 0, name: 'zero' },
          { id: 5, name: ' ' },
        ],
        'x',
      ),
    ).toEqual([
      { id: 2, label: 'vip' },
      { id: 3, label: 'L' },
      { id: 4, label: 'c' },
    ]);
  });

  it('reads and builds consents', () => {
    expect(consentIsGranted({ status: 'GRANTED' as 'granted' })).toBe(true);
    expect(consentIsGranted(undefined)).toBe(false);
    expect(buildConsentBody('marketing', 'granted')).toEqual({
      version: '1.0',
      source: 'ui',
      purpose: 'marketing',
      status: 'granted',
    });
    expect(buildConsentBody('spam', 'maybe', '2.0', 'api')).toEqual({
      version: '2.0',
      source: 'api',
    });
  });

  it.each<[string, string, Record<string, unknown>, Record<string, unknown>]>([
    [
      'tag name',
      'tags',
      { name: '  Clientes   VIP ', code: 'x', description: ' d ' },
      { name: 'clientes vip', description: 'd' },
    ],
    [
      'type from company',
      'customer-types',
      { name: 'Atacado', code: '', base_type: 'company', country_code: ' bra ' },
      {
        name: 'Atacado',
        code: 'atacado',
        description: '',
        base_type: 'business',
        country_code: 'BR',
        is_active: true,
      },
    ],
    [
      'type defaults',
      'customer-types',
      { name: 'Clientes VIP', is_active: false },
      {
        name: 'Clientes VIP',
        code: 'clientes_vip',
        description: '',
        base_type: 'individual',
        country_code: 'BR',
        is_active: false,
      },
    ],
    ['other resource', 'custom-fields', { name: 'x' }, {}],
  ])('catalog body: %s', (_, resource, record, body) =>
    expect(buildCatalogPayload(record, resource)).toEqual(body),
  );

  it.each<[string, string, string]>([
    ['', 'Clientes VIP', 'clientes_vip'],
    ['2024 Ação Única', 'x', 'acao_unica'],
    ['__a--b__', '', 'a--b'],
    ['', '', ''],
  ])('slugifyCode(%j, %j)', (code, name, slug) => expect(slugifyCode(code, name)).toBe(slug));
});

describe('sections and URLs', () => {
  it('builds record links and reads sections', () => {
    expect(customerRecordUrl('/u/0/org/1', 42)).toBe('/u/0/org/1/customers/42/customers');
    expect(customerRecordUrl('/preview', null, 'privacy')).toBe('/preview/customers/new/privacy');
    expect(newCustomerUrl('/u/1/org/0')).toBe('/u/1/org/0/customers/new/customers');
    expect(customerRecordTabOf('categories')).toBe('types');
    expect(customerRecordTabOf('nope')).toBe('overview');
    expect(visibleDetailTabs((p) => p === 'customers.audit.read').map((t) => t.id)).not.toContain(
      'notes',
    );
    expect(visibleDetailTabs(() => true)).toHaveLength(10);
  });
});

describe('CustomerFormLayoutService', () => {
  it('falls back from a scope to the plain key, and to the built-in layout on failure', async () => {
    const http = setupHttp();
    const service = TestBed.inject(CustomerFormLayoutService);
    const stored: FormLayoutDocument = {
      tabs: [
        { id: 'a', name: 'A', sections: [] },
        { id: 'b', name: 'B', sections: [] },
      ],
    };

    const scoped = firstValueFrom(service.load('vip'));
    http.expectOne((r) => r.params.get('module') === 'customers').flush({ data: [] });
    http
      .expectOne(() => true)
      .flush({ data: [{ key: 'customer_form_layout', value: stored, module_name: 'customers' }] });
    const layout = await scoped;
    expect(layout.tabs.map((t) => t.name)).toEqual(['A', 'B']);
    expect(layout.tabs[0].sections[0].isRequiredSection).toBe(true);

    const failed = firstValueFrom(service.load());
    http.expectOne(() => true).flush('no', { status: 500, statusText: 'x' });
    expect(await failed).toEqual(normalizeCustomerLayout(defaultCustomerFormLayout));
  });
});
