import { describe, expect, it } from 'vitest';
import { readPage } from './page-answer';

describe('readPage', () => {
  const rows = [{ id: 1 }, { id: 2 }];

  it.each([
    ['a full answer', { data: rows, pagination: { total: 42, total_pages: 3 } }, 2, 42, 3],
    [
      'numbers sent as text',
      { data: rows, pagination: { total: '42', total_pages: '3' } },
      2,
      42,
      3,
    ],
    ['no pagination', { data: rows }, 2, 2, 1],
    [
      'an unreadable total',
      { data: rows, pagination: { total: 'many', total_pages: null } },
      2,
      2,
      1,
    ],
    ['a negative total', { data: rows, pagination: { total: -1, total_pages: 1 } }, 2, 2, 1],
    ['an empty list', { data: [], pagination: { total: 0, total_pages: 0 } }, 0, 0, 1],
    [
      'a fractional page count',
      { data: rows, pagination: { total: 5, total_pages: 2.5 } },
      2,
      5,
      2,
    ],
    ['data that is no list', { data: 'x' as never, pagination: { total: 3 } }, 0, 3, 1],
    ['no answer', null, 0, 0, 1],
    ["the files' flat envelope", { data: rows, total: 45, total_pages: 3, page: 2 }, 2, 45, 3],
  ])('reads %s', (_, answer, count, total, totalPages) => {
    const page = readPage<{ id: number }>(answer);
    expect(page.rows).toHaveLength(count);
    expect(page.total).toBe(total);
    expect(page.totalPages).toBe(totalPages);
  });

  it.each([
    ['the flat total and page', { data: rows, total: 4, page: 2 }, 4, 2],
    ['numbers sent as text', { data: rows, total: '4', page: '2' }, 4, 2],
    ['a total under meta', { data: rows, meta: { total: 7 } }, 7, undefined],
    [
      'pagination before the flat total',
      { data: rows, pagination: { total: 9 }, total: 4 },
      9,
      undefined,
    ],
    ['a page that is no page', { data: rows, total: 4, page: 0 }, 4, undefined],
    ['a fractional page', { data: rows, total: 4, page: 1.5 }, 4, undefined],
  ])('reads %s', (_, answer, total, page) => {
    const read = readPage<{ id: number }>(answer);
    expect(read.total).toBe(total);
    expect(read.page).toBe(page);
  });

  it('hands back the rows it was given', () => {
    expect(readPage({ data: rows }).rows).toBe(rows);
  });
});
