import { canRequestPage, pageCount, pageList } from './page-list';

const show = (page: number, total: number) =>
  pageList(page, total)
    .map((x) => (x === 'gap' ? '…' : x))
    .join(' ');

describe('pageList', () => {
  it.each([
    [1, 1, '1'],
    [1, 0, ''],
    [3, 10, '1 2 3 4 5 6 7 8 9 10'],
    [1, 11, '1 2 3 4 5 6 … 11'],
    [4, 11, '1 2 3 4 5 6 … 11'],
    [5, 11, '1 … 3 4 5 6 7 … 11'],
    [6, 11, '1 … 4 5 6 7 8 … 11'],
    [8, 11, '1 … 6 7 8 9 10 11'],
    [11, 11, '1 … 6 7 8 9 10 11'],
    [5, 20, '1 … 3 4 5 6 7 … 20'],
    [16, 20, '1 … 14 15 16 17 18 … 20'],
    [17, 20, '1 … 15 16 17 18 19 20'],
    [50, 20, '1 … 15 16 17 18 19 20'],
    [-3, 20, '1 2 3 4 5 6 … 20'],
  ])('page %i of %i shows %s', (page, total, expected) => {
    expect(show(page, total)).toBe(expected);
  });
});

describe('canRequestPage', () => {
  it.each([
    ['another page', 3, 2, 5, false, true],
    ['the current page', 2, 2, 5, false, false],
    ['before the first', 0, 1, 5, false, false],
    ['after the last', 6, 5, 5, false, false],
    ['while disabled', 3, 2, 5, true, false],
  ])('%s', (_name, target, current, total, disabled, expected) => {
    expect(canRequestPage(target, current, total, disabled)).toBe(expected);
  });
});

describe('pageCount', () => {
  it.each([
    [0, 1],
    [1, 1],
    [10, 1],
    [11, 2],
    [21, 3],
    [-5, 1],
    [Number.NaN, 1],
  ])('%s rows make %i pages', (total, pages) => {
    expect(pageCount(total)).toBe(pages);
  });
});
