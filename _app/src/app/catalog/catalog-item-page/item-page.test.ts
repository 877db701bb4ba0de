import { CustomFieldDefinition } from '../../core/api/custom-field.models';
import {
  marginText,
  newSupplierLink,
  optionalLimit,
  orderedFields,
  parseItemId,
} from './item-page';

const field = (id: number): CustomFieldDefinition => ({
  id,
  code: `f${id}`,
  name: `F${id}`,
  field_type: 'TEXT',
});

describe('catalog item page rules', () => {
  it('orders fields by the layout, unplaced ones last in API order', () => {
    const fields = [field(3), field(9), field(7), field(5)];
    expect(orderedFields(fields, ['custom:7', 'custom:3']).map((f) => f.id)).toEqual([7, 3, 9, 5]);
    expect(orderedFields(fields, []).map((f) => f.id)).toEqual([3, 9, 7, 5]);
  });

  it.each([
    [0, 0, '0%'],
    [100, 80, '20%'],
    [100, 120, '-20%'],
    [30, 20, '33,3%'],
  ])('sale %s and cost %s give a margin of %s', (sale, cost, text) => {
    expect(marginText(sale, cost)).toBe(text);
  });

  it.each([
    [null, null],
    [0, null],
    [15, 15],
    [7.5, 7.5],
  ])('a commercial limit read as %j is %s', (text, value) => {
    expect(optionalLimit(text)).toBe(value);
  });

  it.each([
    [null, 'new'],
    ['new', 'new'],
    ['12', 12],
    ['0', null],
    ['1.5', null],
    ['07', null],
    ['abc', null],
  ] as const)('path id %j reads %j', (raw, id) => {
    expect(parseItemId(raw)).toBe(id);
  });

  it('marks only the first link primary and starts from the first supplier and the cost', () => {
    const suppliers = [{ id: 4, legal_name: 'A' }, { id: 5 }];
    expect(newSupplierLink(suppliers, 12.5, [])).toEqual({
      supplier_id: 4,
      supplier_sku: '',
      cost_price: 12.5,
      lead_time_days: 0,
      is_primary: true,
    });
    expect(newSupplierLink([], undefined, [{ id: 1 }])).toMatchObject({
      supplier_id: 0,
      cost_price: 0,
      is_primary: false,
    });
  });
});
