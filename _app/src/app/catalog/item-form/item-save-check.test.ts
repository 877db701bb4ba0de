import { CustomFieldDefinition } from '../../core/api/custom-field.models';
import { emptyItemForm, type ItemForm } from '../products/products-page';
import { itemNumbersInRange, itemSaveBlock, type ItemSaveState } from './item-save-check';

const required: CustomFieldDefinition = {
  id: 7,
  code: 'cor',
  name: 'Cor',
  field_type: 'TEXT',
  is_required: true,
};

const state = (change: Partial<ItemSaveState> = {}, form: Partial<ItemForm> = {}) => ({
  fieldsLoading: false,
  fieldsUnavailable: false,
  form: { ...emptyItemForm(), name: 'Parafuso', ...form },
  fields: [],
  values: {},
  numberFieldErrors: false,
  ...change,
});

describe('item save checks', () => {
  it.each([
    ['definitions loading', state({ fieldsLoading: true }), 'page.fieldsPreparing'],
    ['definitions failed', state({ fieldsUnavailable: true }), 'page.fieldsUnavailable'],
    ['short name', state({}, { name: ' P ' }), 'page.nameTooShort'],
    ['a field error', state({ numberFieldErrors: true }), 'page.numbersInvalid'],
    ['negative price', state({}, { sale_price: -5 }), 'page.numbersInvalid'],
    ['missing required', state({ fields: [required] }), 'page.requiredField'],
    ['nothing wrong', state(), null],
  ])('%s', (_case, input, key) => {
    expect(itemSaveBlock(input)?.key ?? null).toBe(key);
  });

  it('names the missing field', () => {
    expect(itemSaveBlock(state({ fields: [required] }))).toMatchObject({ field: 'Cor' });
  });

  it.each([
    [{ sale_price: -0.01 }, false],
    [{ cost_price: -1 }, false],
    [{ minimum_stock: -3 }, false],
    [{ min_price: -2 }, false],
    [{ max_discount_percent: 150 }, false],
    [{ max_discount_percent: -1 }, false],
    [{ duration_minutes: 0 }, false],
    [{ sale_price: Number.NaN }, false],
    [{ max_discount_percent: 100, min_price: null, duration_minutes: null }, true],
    [{ sale_price: 0, cost_price: 0, minimum_stock: 0 }, true],
  ] as [Partial<ItemForm>, boolean][])('numbers %o in range: %s', (form, ok) => {
    expect(itemNumbersInRange({ ...emptyItemForm(), ...form })).toBe(ok);
  });
});
