import { lastPageInstead } from './last-page';

describe('lastPageInstead', () => {
  it.each([
    // page, rows, total, totalPages, expected
    [2, 0, 10, 1, 1],
    [5, 0, 41, 3, 3],
    [3, 0, 20, 0, 1],
    [2, 1, 11, 2, null],
    [1, 0, 0, 1, null],
    [2, 0, 0, 1, null],
    // An answer that still claims the page exists is shown as it came, never asked for in a loop.
    [2, 0, 10, 2, null],
  ])('page %i with %i rows of %i in %i pages asks for %s', (page, rows, total, pages, expected) => {
    expect(lastPageInstead(page, rows, total, pages)).toBe(expected);
  });
});
