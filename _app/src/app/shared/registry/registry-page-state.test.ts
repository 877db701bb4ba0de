import { signal } from '@angular/core';
import { describe, expect, it } from 'vitest';
import { registryPageState, registryPaging } from './registry-page-state';

describe('registry paging', () => {
  const setup = () => {
    const list = {
      search: signal(''),
      sort: signal('-created_at'),
      pageSize: signal(20),
      totalPages: signal(3),
    };
    const loads: number[] = [];
    return { list, loads, paging: registryPaging(list, (page) => loads.push(page)) };
  };

  it.each([
    [0, []],
    [1, [1]],
    [3, [3]],
    [4, []],
  ])('page %i of 3 loads %j', (page, expected) => {
    const { paging, loads } = setup();
    paging.page(page);
    expect(loads).toEqual(expected);
  });

  it('a new search, sort or size keeps it and reads the first page again', () => {
    const { paging, loads, list } = setup();
    paging.search('ana');
    paging.sort('name');
    paging.pageSize(50);
    expect([list.search(), list.sort(), list.pageSize(), loads]).toEqual([
      'ana',
      'name',
      50,
      [1, 1, 1],
    ]);
  });

  it('hands the registry the page signals as they stand', () => {
    const total = signal(7);
    const state = registryPageState({
      loading: signal(false),
      loadFailed: signal(true),
      total,
      page: signal(2),
      totalPages: signal(4),
      pageSize: signal(20),
    });
    total.set(9);
    expect(state()).toEqual({
      loading: false,
      loadFailed: true,
      total: 9,
      page: 2,
      totalPages: 4,
      pageSize: 20,
    });
  });
});
