import { HttpErrorResponse } from '@angular/common/http';
import { CustomFieldDefinition } from '../core/api/custom-field.models';
import {
  catalogBaseRoute,
  catalogControlType,
  catalogFieldOptions,
  firstMissingRequired,
  isEmptyValue,
  isLowStock,
  relevantFields,
  saveErrorKey,
  stockErrorKey,
} from './catalog-rules';

const field = (id: number, extra: Partial<CustomFieldDefinition> = {}): CustomFieldDefinition => ({
  id,
  code: `f${id}`,
  name: `Campo ${id}`,
  field_type: 'TEXT',
  is_active: true,
  applies_to: 'all',
  ...extra,
});

describe('catalog rules', () => {
  it('builds the base route of the workspace and of the preview tree', () => {
    expect(catalogBaseRoute('/preview/products/3/general', 'product', 2, 1)).toBe(
      '/preview/products',
    );
    expect(catalogBaseRoute('/u/2/org/1/services', 'service', 2, 1)).toBe('/u/2/org/1/services');
    expect(catalogBaseRoute('/u/0/org/0/products', 'product', null, null)).toBe(
      '/u/0/org/0/products',
    );
  });

  it.each([
    ['0 of 0 is low', { stock_quantity: 0, minimum_stock: 0 }, 'product', true],
    ['at the minimum', { stock_quantity: 5, minimum_stock: 5 }, 'product', true],
    ['above it', { stock_quantity: 6, minimum_stock: 5 }, 'product', false],
    [
      'text figures',
      { stock_quantity: '2' as never, minimum_stock: '10' as never },
      'product',
      true,
    ],
    [
      'archived never',
      { stock_quantity: 0, minimum_stock: 3, is_archived: true },
      'product',
      false,
    ],
    ['services never', { stock_quantity: 0, minimum_stock: 0 }, 'service', false],
  ])('low stock: %s', (_name, item, kind, low) => {
    expect(isLowStock(item, kind)).toBe(low);
  });

  it.each([
    [[], true],
    ['   ', true],
    [null, true],
    [undefined, true],
    [false, false],
    [0, false],
    ['x', false],
    [['a'], false],
  ])('required value %j empty: %s', (value, empty) => {
    expect(isEmptyValue(value)).toBe(empty);
  });

  it('names the first required field that is empty among the relevant ones', () => {
    const fields = relevantFields(
      [
        field(1, { is_required: true, applies_to: 'service' }),
        field(2, { is_required: true, is_active: false }),
        field(3, { is_required: true }),
        field(4, { is_required: true, applies_to: 'product' }),
      ],
      'product',
    );
    expect(fields.map((f) => f.id)).toEqual([3, 4]);
    expect(firstMissingRequired(fields, { 3: false, 4: '  ' })?.id).toBe(4);
    expect(firstMissingRequired(fields, { 3: 0, 4: 'ok' })).toBeNull();
  });

  it('maps error codes of saves and movements to their messages', () => {
    const http = (error: unknown) => new HttpErrorResponse({ status: 409, error });
    expect(saveErrorKey(http({ error: 'catalog_item_sku_already_exists' }), 'x')).toBe(
      'page.skuExists',
    );
    expect(saveErrorKey(http({ error: 'catalog_item_barcode_already_exists' }), 'x')).toBe(
      'page.barcodeExists',
    );
    expect(saveErrorKey(http({ error: 'other' }), 'page.saveReview')).toBe('page.saveReview');
    expect(saveErrorKey(new Error('network'), 'item.saveError')).toBe('item.saveError');
    expect(stockErrorKey(http({ error: 'insufficient_stock' }))).toBe('stock.insufficientError');
    expect(stockErrorKey(http(null))).toBe('stock.registerError');
  });

  it('draws known types and turns other types into text boxes', () => {
    expect(
      ['TEXTAREA', 'boolean', 'SELECT', 'NUMBER', 'DECIMAL', 'DATE'].map(catalogControlType),
    ).toEqual(['TEXTAREA', 'BOOLEAN', 'SELECT', 'NUMBER', 'DECIMAL', 'DATE']);
    expect(['EMAIL', 'MULTISELECT', 'RATING', undefined].map(catalogControlType)).toEqual([
      'TEXT',
      'TEXT',
      'TEXT',
      'TEXT',
    ]);
  });

  it('offers every option as text, numbers included, blanks dropped', () => {
    const options = [' P ', 2, 3.5, '', '  ', null, { x: 1 }];
    expect(catalogFieldOptions(field(1, { configuration: { options: options as never } }))).toEqual(
      ['P', '2', '3.5'],
    );
    expect(catalogFieldOptions(field(1))).toEqual([]);
  });
});
