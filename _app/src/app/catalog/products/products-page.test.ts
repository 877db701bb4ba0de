import { CatalogUnit } from '../../core/api/catalog.models';
import {
  availableUnits,
  catalogPageFigures,
  catalogSections,
  itemFormOf,
  quickFormIsHeavy,
} from './products-page';

describe('catalog list page rules', () => {
  const low = { id: 1, is_active: true, stock_quantity: 1, minimum_stock: 5 };
  const archived = { id: 2, is_active: true, is_archived: true, stock_quantity: 9 };
  it.each([
    [
      'nothing read',
      { total: null, items: null, categories: null, kind: 'product' as const },
      { total: null, active: null, lowStock: null, rows: null, categories: null, items: null },
    ],
    [
      'the count and categories of another section, no page',
      { total: 4, items: null, categories: 2, kind: 'product' as const },
      { total: 4, active: null, lowStock: null, rows: null, categories: 2, items: null },
    ],
    [
      'a page read',
      { total: 9, items: [low, archived], categories: 0, kind: 'product' as const },
      { total: 9, active: 1, lowStock: 1, rows: 2, categories: 0, items: [low, archived] },
    ],
    [
      'a page of services (no stock)',
      { total: 1, items: [low], categories: 0, kind: 'service' as const },
      { total: 1, active: 1, lowStock: 0, rows: 1, categories: 0, items: [low] },
    ],
  ])('figures with %s', (_case, read, figures) => {
    expect(catalogPageFigures(read)).toEqual(figures);
  });

  it.each([
    ['product', 4, false],
    ['product', 5, true],
    ['service', 7, false],
    ['service', 8, true],
  ] as const)('%s with %i relevant fields is heavy: %s', (kind, fields, heavy) => {
    expect(quickFormIsHeavy(kind, fields)).toBe(heavy);
  });

  const units: CatalogUnit[] = [
    { id: 1, code: 'un', name: 'Unidade', symbol: 'un', is_active: true },
    { id: 2, code: 'kg', name: 'Quilograma', symbol: '', is_active: true },
    { id: 3, code: 'cx', name: 'Caixa', symbol: 'cx', is_active: false },
  ];
  it.each([
    ['un', ['un', 'kg']],
    ['cx', ['un', 'kg', 'cx']],
    ['', ['un', 'kg']],
    ['  lt ', ['lt', 'un', 'kg']],
  ])('form unit %j offers %j', (unit, codes) => {
    expect(availableUnits(units, unit).map((u) => u.code)).toEqual(codes);
  });

  it('names a missing unit after its code, "Unidade" for un', () => {
    expect(availableUnits([], 'un')[0]).toEqual({
      id: 0,
      code: 'un',
      name: 'Unidade',
      symbol: 'un',
      is_active: true,
    });
    expect(availableUnits([], 'lt')[0].name).toBe('lt');
  });

  it('links the items tab to the base route and the others to their paths', () => {
    const tabs = catalogSections('service', (k) => k);
    expect(tabs.map((t) => [t.id, t.path, t.index, t.label])).toEqual([
      ['items', 'items', '01', 'page.allItems.service'],
      ['categories', 'categories', '02', 'page.categoriesTitle'],
      ['fields', 'fields', '03', 'page.fieldsTitle'],
    ]);
  });

  it('keeps the discount and minimum price an edit does not show', () => {
    const form = itemFormOf({
      name: 'A',
      max_discount_percent: 15,
      min_price: 8.5,
      sale_price: '10' as never,
    });
    expect(form.max_discount_percent).toBe(15);
    expect(form.min_price).toBe(8.5);
    expect(form.sale_price).toBe(10);
    expect(itemFormOf({ name: 'B' }).max_discount_percent).toBeNull();
  });
});
