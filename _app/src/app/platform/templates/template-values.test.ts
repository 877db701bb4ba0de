import { BusinessType } from '../platform.models';
import {
  EditorField,
  EditorSection,
  ModelDraft,
  addSection,
  changeFieldType,
  domainsFrom,
  filterModels,
  formatOptions,
  modelBody,
  modelProblem,
  newField,
  newModelDraft,
  parseOptions,
} from './template-values';

const field = (patch: Partial<EditorField> = {}): EditorField => ({
  ...newField(),
  key: 'k',
  label: 'L',
  ...patch,
});
const section = (key: string, fields: EditorField[] = [], name = 'S'): EditorSection => ({
  uid: 0,
  key,
  name,
  fields,
});
const draft = (sections: EditorSection[], patch: Partial<ModelDraft> = {}): ModelDraft => ({
  business_type_id: 1,
  domain_key: 'customers',
  code: 'c',
  name: 'n',
  description: '',
  status: 'draft',
  sections,
  ...patch,
});

describe('options', () => {
  it.each([
    [
      'Ativo:active, Em análise',
      [
        { label: 'Ativo', value: 'active' },
        { label: 'Em análise', value: 'em_an_lise' },
      ],
    ],
    ['Sim:yes:1', [{ label: 'Sim', value: 'yes_1' }]],
    [' , :x, Rótulo:, , Ok ', [{ label: 'Ok', value: 'ok' }]],
    ['Ativo:', []],
    ['', []],
  ])('%j', (text, options) => {
    expect(parseOptions(text)).toEqual(options);
  });

  it('shows the options as label:value joined by commas', () => {
    expect(
      formatOptions([
        { label: 'Ativo', value: 'active' },
        { label: 'B', value: 'b' },
      ]),
    ).toBe('Ativo:active, B:b');
  });
});

describe('field type changes', () => {
  it('keeps the options through a round trip to text', () => {
    const chosen = changeFieldType(field({ options: [{ label: 'A', value: 'a' }] }), 'select');
    const back = changeFieldType(changeFieldType(chosen, 'text'), 'multiselect');
    expect(back.options).toEqual([{ label: 'A', value: 'a' }]);
    expect(changeFieldType(field(), 'select').options).toEqual([
      { label: 'Opção 1', value: 'option_1' },
    ]);
  });

  it('puts a file on S3 and keeps its formats', () => {
    expect(changeFieldType(field(), 'file')).toMatchObject({ storage: 's3', accept: '*/*' });
    expect(changeFieldType(field({ accept: 'image/*' }), 'file').accept).toBe('image/*');
  });
});

describe('section keys', () => {
  it('numbers a new section by the count, never repeating a key', () => {
    const first = addSection([]);
    expect(first.map((s) => [s.key, s.name])).toEqual([['section_1', 'Nova seção 1']]);
    expect(addSection(first.slice(1))[0].key).toBe('section_1');
    const two = addSection(first);
    // Removing the first leaves section_2: the next one skips to 3.
    expect(addSection(two.slice(1)).map((s) => [s.key, s.name])).toEqual([
      ['section_2', 'Nova seção 2'],
      ['section_3', 'Nova seção 3'],
    ]);
  });
});

describe('model validation', () => {
  it.each([
    ['no business type', draft([], { business_type_id: 0 }), 'Preencha tipo, código e nome.'],
    ['a blank code', draft([], { code: '  ' }), 'Preencha tipo, código e nome.'],
    [
      'Main and main',
      draft([section('Main'), section(' main ')]),
      'Cada seção precisa de nome e chave única.',
    ],
    [
      'a section without name',
      draft([section('a', [], ' ')]),
      'Cada seção precisa de nome e chave única.',
    ],
    [
      'a field key reused in another section',
      draft([section('a', [field({ key: 'x' })]), section('b', [field({ key: 'X ' })])]),
      'Cada campo precisa de rótulo e chave única.',
    ],
    [
      'a choice without options',
      draft([section('a', [field({ type: 'select', label: 'Cor', options: [] })])]),
      'Informe ao menos uma opção para “Cor”.',
    ],
    [
      'a file off S3',
      draft([section('a', [field({ type: 'file', label: 'Doc', storage: 'local' })])]),
      'O campo “Doc” precisa usar o armazenamento S3.',
    ],
    ['a sound model', draft([section('a', [field({ type: 'file', storage: 's3' })])]), null],
  ])('%s', (_name, model, problem) => {
    expect(modelProblem(model)).toBe(problem);
  });

  it('sends the code, name and keys trimmed and without the editor ids', () => {
    const body = modelBody({
      ...draft([section(' main ', [field({ key: ' full_name ', label: 'Nome' })])]),
      code: ' code1 ',
      name: ' Clientes ',
    });
    expect([body.code, body.name]).toEqual(['code1', 'Clientes']);
    expect(body.definition.sections).toEqual([
      {
        key: 'main',
        name: 'S',
        fields: [{ key: 'full_name', label: 'Nome', type: 'text', required: false, shared: false }],
      },
    ]);
  });
});

describe('catalog choices', () => {
  const types: BusinessType[] = [
    { id: 1, code: 'old', name: 'Old', is_active: false },
    { id: 2, code: 'retail', name: 'Varejo', is_active: true },
  ];
  it('starts a new model on the first active type and the first domain', () => {
    expect(newModelDraft(types, [{ key: 'catalog', name: 'Catálogo' }])).toMatchObject({
      business_type_id: 2,
      domain_key: 'catalog',
      status: 'draft',
      sections: [],
    });
    expect(newModelDraft([], [])).toMatchObject({ business_type_id: 0, domain_key: 'customers' });
  });

  it('offers the business modules, else only the customers', () => {
    expect(domainsFrom([{ key: 'storage', name: 'Arquivos', type: 'system' }])).toEqual([
      { key: 'customers', name: 'Clientes' },
    ]);
    expect(domainsFrom([{ key: 'catalog', name: 'Catálogo' }])).toEqual([
      { key: 'catalog', name: 'Catálogo' },
    ]);
  });

  it('searches models by name, code and domain', () => {
    const models = [
      draft([], { name: 'Cadastro', code: 'cli', domain_key: 'customers' }),
      draft([], { name: 'Pedido', code: 'ped', domain_key: 'sales' }),
    ];
    expect(filterModels(models as never, ' SALES ').map((m) => m.name)).toEqual(['Pedido']);
  });
});
