import { describe, expect, it } from 'vitest';

import { matchingActions, movedSelection } from './palette-actions';

describe('matchingActions', () => {
  it.each([
    ['', ['new-sale', 'find-client', 'cashflow', 'automation']],
    ['   ', ['new-sale', 'find-client', 'cashflow', 'automation']],
    ['  CLIENTE ', ['find-client']],
    ['inteligência', ['automation']],
    ['·', ['new-sale', 'find-client', 'cashflow', 'automation']],
    ['nada disso', []],
  ])('%j -> %j', (query, ids) => {
    expect(matchingActions(query).map((a) => a.id)).toEqual(ids);
  });
});

describe('movedSelection', () => {
  it.each([
    [0, 4, 1, 1],
    [3, 4, 1, 0],
    [0, 4, -1, 3],
    [2, 4, -1, 1],
    [0, 0, 1, 0],
  ] as const)('from %i of %i by %i -> %i', (index, count, step, expected) => {
    expect(movedSelection(index, count, step)).toBe(expected);
  });
});
