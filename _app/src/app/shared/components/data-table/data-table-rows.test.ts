import { cellText, fillerRowCount, placeholderRowCount, rowIdentity } from './data-table-rows';

describe('data table rows', () => {
  it.each([
    [10, 3, 7],
    [10, 10, 0],
    [10, 12, 0],
    [0, 2, 0],
    [6, 0, 6],
  ])('minimumRows %i with %i rows draws %i fillers', (min, rows, fillers) => {
    expect(fillerRowCount(min, rows)).toBe(fillers);
  });

  it.each([
    [10, 10],
    [0, 1],
    [-4, 1],
    [3, 3],
  ])('minimumRows %i while loading draws %i placeholder rows', (min, rows) => {
    expect(placeholderRowCount(min)).toBe(rows);
  });

  it.each([
    [{ name: 'Ana' }, 'name', 'Ana'],
    [{ total: 0 }, 'total', '0'],
    [{ active: false }, 'active', 'false'],
    [{ name: null }, 'name', ''],
    [{}, 'name', ''],
    ['text row', 'length', ''],
    [null, 'name', ''],
  ])('cell of %j by %s shows "%s"', (row, key, text) => {
    expect(cellText(row, key)).toBe(text);
  });

  it('identifies rows by the property when present, else by position', () => {
    expect(rowIdentity({ id: 7 }, 0, 'id')).toBe(7);
    expect(rowIdentity({ code: 'x' }, 2, 'code')).toBe('x');
    expect(rowIdentity({ name: 'a' }, 2, 'id')).toBe('#2');
    expect(rowIdentity('plain', 4, 'id')).toBe('#4');
  });
});
