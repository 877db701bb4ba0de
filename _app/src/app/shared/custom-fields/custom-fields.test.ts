import { CustomFieldDefinition } from './custom-field-types';
import { cleanOptions, draftFrom, submission } from './custom-field-draft';
import {
  coerceFieldValue,
  controlKind,
  normalizeFieldOptions,
  offeredOptions,
} from './custom-field-input';
import { customFieldTypes } from './custom-field-types';

const field: CustomFieldDefinition = {
  id: 7,
  code: 'porte',
  name: 'Porte',
  description: 'Tamanho',
  field_type: 'SELECT',
  is_required: true,
  is_active: false,
  sort_order: 3,
  configuration: { options: ['P', 4 as never, 'G'], legacy: true },
  applies_to: 'product',
};

describe('custom field dialog draft', () => {
  it.each<[string, string, string[]]>([
    ['blank line, padded letter, letter', '\n  a  \nb', ['a', 'b']],
    ['Windows line ends and blank-only lines', 'x\r\n   \r\ny\r\n', ['x', 'y']],
    ['nothing', '', []],
  ])('cleans options: %s', (_, text, expected) => expect(cleanOptions(text)).toEqual(expected));

  it('starts a new field from the empty draft, with the scope only when shown', () => {
    expect(draftFrom(null, true)).toEqual({
      field: {
        code: '',
        name: '',
        description: '',
        field_type: 'TEXT',
        is_required: false,
        is_active: true,
        sort_order: 0,
        configuration: {},
        applies_to: 'all',
      },
      optionsText: '',
    });
    expect(draftFrom(null, false).field).not.toHaveProperty('applies_to');
  });

  it('edits a copy of the field, keeping only text options in the box', () => {
    const draft = draftFrom(field, true);
    expect(draft.optionsText).toBe('P\nG');
    expect(draft.field.applies_to).toBe('product');
    draft.field.configuration!['legacy'] = false;
    expect(field.configuration!['legacy']).toBe(true);
    expect(draftFrom({ ...field, applies_to: undefined }, true).field.applies_to).toBe('all');
  });

  it.each<[string, Partial<CustomFieldDefinition>, string, Partial<CustomFieldDefinition> | null]>([
    ['blank name emits nothing', { name: '   ', code: 'x' }, '', null],
    ['blank code emits nothing', { name: 'Porte', code: ' ' }, '', null],
    [
      'name and code as typed: a stored code is never renamed',
      { name: '  Porte ', code: ' Porte_Loja ' },
      '',
      { name: '  Porte ', code: ' Porte_Loja ', configuration: {} },
    ],
    [
      'options replace the whole configuration',
      { name: 'P', code: 'p' },
      ' a \n\n b',
      { configuration: { options: ['a', 'b'] } },
    ],
    [
      'options kept after the type left the selection types',
      { name: 'P', code: 'p', field_type: 'TEXT' },
      'a',
      { field_type: 'TEXT', configuration: { options: ['a'] } },
    ],
  ])('submits: %s', (_, change, optionsText, expected) => {
    const draft = draftFrom(field, true);
    const result = submission({ field: { ...draft.field, ...change }, optionsText }, true);
    if (expected === null) expect(result).toBeNull();
    else expect(result).toMatchObject(expected);
  });

  it('sends the scope only when it is shown', () => {
    expect(submission(draftFrom(field, false), false)).not.toHaveProperty('applies_to');
    expect(submission(draftFrom(field, true), true)?.applies_to).toBe('product');
  });
});

describe('custom field input values', () => {
  it('maps all 19 type codes to a control, unknown codes to a text box', () => {
    expect(customFieldTypes).toHaveLength(19);
    expect(new Set(customFieldTypes.map((t) => controlKind(t.code))).size).toBe(19);
    expect(controlKind('weird')).toBe('text');
    expect(controlKind('select')).toBe('select');
  });

  it.each<[string, unknown, unknown]>([
    ['BOOLEAN', 'true', true],
    ['SWITCH', 'nao', false],
    ['BOOLEAN', null, false],
    ['NUMBER', '12.9', 12],
    ['NUMBER', 'abc', null],
    ['DECIMAL', '3,5', 3.5],
    ['RATING', 9, 5],
    ['MULTISELECT', 'a', ['a']],
    ['MULTISELECT', ['a', 2, 'b'], ['a', 'b']],
    ['MULTISELECT', undefined, []],
    ['TEXT', 42, '42'],
    ['DATE', null, null],
  ])('%s holds %j as %j', (type, raw, expected) =>
    expect(coerceFieldValue(type, raw)).toEqual(expected),
  );

  it('normalises stored options and keeps a held value that left the list', () => {
    expect(normalizeFieldOptions([' P ', 'P', '', 3, 'M'])).toEqual(['P', 'M']);
    expect(normalizeFieldOptions('P,M')).toEqual([]);
    expect(offeredOptions(['P', 'M'], 'G')).toEqual(['P', 'M', 'G']);
    expect(offeredOptions(['P', 'M'], ['M', 'X'])).toEqual(['P', 'M', 'X']);
  });
});
