import {
  customFieldRef,
  customFieldRefsOf,
  describeLayoutField,
  normalizeFormLayout,
} from './form-layout';
import { FormLayoutDocument } from './form-layout.models';
import { section } from './layout-testing';

const R = ['core:name', 'core:tax_id'];
const defaults: FormLayoutDocument = {
  tabs: [{ id: 'tab_overview', name: 'Geral', sections: [section('main', ['core:email'])] }],
};
const norm = (doc: FormLayoutDocument | null) =>
  normalizeFormLayout(doc, { requiredIds: R, defaultDocument: defaults });
/** Tab by tab, each section as `id[field ids]`, the required one starred. */
const shape = (doc: FormLayoutDocument) =>
  doc.tabs.map((t) =>
    t.sections.map(
      (s) => `${s.isRequiredSection ? '*' : ''}${s.id}[${s.fields.map((f) => f.id).join(',')}]`,
    ),
  );

describe('normalizeFormLayout', () => {
  it.each<[string, FormLayoutDocument | null, string[][], string]>([
    [
      'nothing gives the default with a required section first',
      null,
      [['*required-tab_overview[core:name,core:tax_id]', 'main[core:email]']],
      'separate_section',
    ],
    ['{tabs: []} stays without tabs', { tabs: [] }, [], 'separate_section'],
    [
      'in_sections drops the required section and appends R once to the first section',
      {
        requiredPlacement: 'in_sections',
        tabs: [
          {
            id: 't1',
            name: 'A',
            sections: [
              section('req', ['core:name', 'core:phone'], { isRequiredSection: true }),
              section('s1', ['core:tax_id', 'core:email']),
              section('s2', ['core:name']),
            ],
          },
        ],
      },
      [['s1[core:email,core:name,core:tax_id]', 's2[]']],
      'in_sections',
    ],
    [
      'a required id in tab 2 leaves it, and an emptied required section there goes',
      {
        tabs: [
          { id: 't1', name: 'A', sections: [section('s1', ['core:email'])] },
          {
            id: 't2',
            name: 'B',
            sections: [
              section('old-req', ['core:name'], { isRequiredSection: true }),
              section('s2', ['core:tax_id', 'core:phone']),
            ],
          },
        ],
      },
      [['*required-t1[core:name,core:tax_id]', 's1[core:email]'], ['s2[core:phone]']],
      'separate_section',
    ],
    [
      'an existing required section keeps its place and fields, gains what it lacks, and R leaves other sections',
      {
        requiredPlacement: 'separate_section',
        tabs: [
          {
            id: 't1',
            name: 'A',
            sections: [
              section('s1', ['core:tax_id', 'core:email']),
              section('req', ['core:phone', 'core:name'], { isRequiredSection: true }),
            ],
          },
        ],
      },
      [['s1[core:email]', '*req[core:phone,core:name,core:tax_id]']],
      'separate_section',
    ],
    [
      'missing lists count as empty',
      {
        tabs: [
          { id: 't1', name: 'A' } as never,
          { id: 't2', name: 'B', sections: [{ id: 'x', name: 'x' } as never] },
        ],
      },
      [['*required-t1[core:name,core:tax_id]'], ['x[]']],
      'separate_section',
    ],
  ])('%s', (_, doc, expected, placement) => {
    const result = norm(doc);
    expect(shape(result)).toEqual(expected);
    expect(result.requiredPlacement).toBe(placement);
  });

  it('places a required id listed twice only once', () => {
    const doc: FormLayoutDocument = {
      requiredPlacement: 'in_sections',
      tabs: [{ id: 't1', name: 'A', sections: [section('s1', [])] }],
    };
    const result = normalizeFormLayout(doc, {
      requiredIds: ['core:name', 'core:name'],
      defaultDocument: defaults,
    });
    expect(shape(result)).toEqual([['s1[core:name]']]);
  });

  it('never changes its input and names the created section', () => {
    const doc: FormLayoutDocument = {
      tabs: [{ id: 't1', name: 'A', sections: [section('s1', ['core:name'])] }],
    };
    const before = structuredClone(doc);
    const result = norm(doc);
    expect(doc).toEqual(before);
    expect(result.tabs[0].sections[0]).toEqual({
      id: 'required-t1',
      name: 'Campos obrigatórios',
      description: 'Preencha estes dados para concluir o cadastro.',
      columns: 2,
      isRequiredSection: true,
      fields: [{ id: 'core:name' }, { id: 'core:tax_id' }],
    });
    expect(norm(null)).not.toBe(defaults);
    expect(defaults.tabs[0].sections).toHaveLength(1);
  });
});

describe('layout field helpers', () => {
  const fields = [
    { id: 'core:name', name: 'Nome', type: 'TEXT' },
    { id: 'core:kind', name: 'Tipo', type: 'SELECT' },
  ];

  it.each([
    ['custom:7', { name: 'Campo personalizado', type: 'TEXT' }],
    ['core:kind', { name: 'Tipo', type: 'SELECT' }],
    ['core:unknown', { name: 'core:unknown', type: 'TEXT' }],
  ])('describeLayoutField(%s)', (id, expected) =>
    expect(describeLayoutField(id, fields)).toEqual(expected),
  );

  it('customFieldRefsOf lists custom ids in order, once each', () => {
    const doc: FormLayoutDocument = {
      tabs: [
        { id: 'a', name: 'A', sections: [section('s1', ['custom:3', 'core:name', 'custom:1'])] },
        { id: 'b', name: 'B', sections: [section('s2', ['custom:1', customFieldRef(9)])] },
      ],
    };
    expect(customFieldRefsOf(doc)).toEqual(['custom:3', 'custom:1', 'custom:9']);
    expect(customFieldRefsOf(null)).toEqual([]);
  });
});
