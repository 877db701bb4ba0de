import { TestBed } from '@angular/core/testing';
import { firstValueFrom } from 'rxjs';
import { describe, expect, it } from 'vitest';
import { setupHttp } from '../core/api/api-testing';
import { FormLayoutDocument } from '../shared/form-layout/form-layout.models';
import { CustomerFormLayoutService } from './customer-form-layout.service';
import { definitions, layoutWith } from './customer-form-testing';
import {
  defaultCustomerFormLayout,
  isHeavyCustomerForm,
  normalizeCustomerLayout,
  parseFieldOptions,
  resolveCustomerFormTabs,
} from './customer-form-layout';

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
