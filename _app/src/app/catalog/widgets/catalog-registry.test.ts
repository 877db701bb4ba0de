import { restoreColumns } from '../../shared/registry/column-preference';
import { catalogHealth } from './catalog-health';
import { bulkActionsFor, catalogColumnOptions, statusTone } from './catalog-registry';
import { exportFileName } from './catalog-transfer';

describe('catalog registry rules', () => {
  it.each([
    ['["price","name","id","stock","code"]', ['name', 'price', 'id', 'stock']],
    ['["supplier","price","price"]', ['name', 'price']],
    ['{"a":1}', ['name', 'category', 'price', 'status']],
    ['not json', ['name', 'category', 'price', 'status']],
    [null, ['name', 'category', 'price', 'status']],
  ])('restores %s as %j', (stored, columns) => {
    expect(restoreColumns(stored, catalogColumnOptions('product')).columns).toEqual(columns);
  });

  it('keeps each kind under its own key', () => {
    expect(catalogColumnOptions('service').list).toBe('catalog:service');
  });

  it.each([
    [[{ is_archived: false }], ['activate', 'inactivate', 'archive']],
    [[{ is_archived: true }], ['restore']],
    [
      [{ is_archived: true }, { is_archived: false }],
      ['activate', 'inactivate', 'archive', 'restore'],
    ],
    [[], []],
  ])('selection %j offers %j', (selected, actions) => {
    expect(bulkActionsFor(selected)).toEqual(actions);
  });

  it('reads archived over active', () => {
    expect(statusTone({ is_archived: true, is_active: true })).toBe('archived');
    expect(statusTone({ is_active: false })).toBe('inactive');
    expect(statusTone({})).toBe('active');
  });

  it('names an export after the UTC day', () => {
    // 31 January, 22:30 in São Paulo is already 1 February in UTC.
    expect(exportFileName('produtos', new Date('2026-02-01T01:30:00Z'))).toBe(
      'produtos-2026-02-01.csv',
    );
    expect(new Date('2026-02-01T01:30:00Z').getDate()).toBe(31);
  });
});

describe('catalog data quality', () => {
  const t = (key: string) => key;
  it('scores operational items and counts what needs attention', () => {
    const health = catalogHealth(
      [
        {
          name: 'A',
          sku: 'A1',
          category_id: 1,
          sale_price: 10,
          stock_quantity: 9,
          minimum_stock: 2,
        },
        { name: 'B', sale_price: 5, stock_quantity: 0, minimum_stock: 0 },
        { name: 'C', sale_price: 5, is_active: false, category_id: 1, sku: 'C', stock_quantity: 5 },
        { name: 'D', is_archived: true },
      ],
      'product',
      t,
    );
    expect(health.score).toBe(67);
    expect(health.attention).toBe(3);
    expect(health.summaryKey).toBe('health.summaryReview');
    expect(health.items.map((i) => i.label)).toEqual([
      '1 health.unitItems',
      '1 health.unitProducts',
      '1 health.unitProducts',
    ]);
  });

  it.each<[string, unknown, number]>([
    ['a number', 10, 100],
    ['a decimal text', '2.50', 100],
    ['zero as text', '0', 100],
    ['a negative text', '-1', 0],
    ['not a number', 'abc', 0],
    ['blank text', ' ', 0],
    ['no price', null, 0],
  ])('reads a price given as %s', (_, price, score) => {
    expect(catalogHealth([{ name: 'A', sale_price: price as never }], 'product', t).score).toBe(
      score,
    );
  });

  it('is healthy with no operational item and counts service gaps', () => {
    expect(catalogHealth([{ is_archived: true }], 'product', t).score).toBe(100);
    const services = catalogHealth(
      [{ name: 'S', sale_price: 1, description: '  ', duration_minutes: 30, category_id: 2 }],
      'service',
      t,
    );
    expect(services.attention).toBe(1);
    expect(services.summaryKey).toBe('health.summaryHealthy');
  });
});
