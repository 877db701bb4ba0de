import { describe, expect, it } from 'vitest';
import { buildRelatedPayload, relatedSchemaOf, toPickerOptions } from './customer-related-schema';

describe('related records', () => {
  it.each<[string, string, Record<string, unknown>, Record<string, unknown>]>([
    ['tag id 0 left out', 'tags', { tag_id: '0', id: 4 }, {}],
    ['tag id not a number left out', 'tags', { tag_id: 'abc' }, {}],
    ['tag id as number', 'tags', { tag_id: '12' }, { tag_id: 12 }],
    [
      'contact primary only as boolean',
      'contacts',
      { name: ' Ana ', is_primary: 'true', email: '', x: 1 },
      { name: ' Ana ', is_primary: false },
    ],
    [
      'identifier flags',
      'identifiers',
      { value: '1', is_primary: true, is_verified: true },
      { value: '1', is_primary: true, is_verified: true },
    ],
    [
      'note pinned false kept',
      'notes',
      { content: 'Oi', is_pinned: false },
      { content: 'Oi', is_pinned: false },
    ],
  ])('%s', (_, resource, values, body) => {
    expect(buildRelatedPayload(relatedSchemaOf(resource)!, values)).toEqual(body);
  });

  it('builds picker options', () => {
    expect(toPickerOptions([], 'Nenhuma tag cadastrada')).toEqual([
      { id: 0, label: 'Nenhuma tag cadastrada' },
    ]);
    expect(
      toPickerOptions(
        [
          { id: '2', name: ' vip ' },
          { id: 3, label: 'L' },
          { id: 4, code: 'c' },
          { id: 0, name: 'zero' },
          { id: 5, name: ' ' },
        ],
        'x',
      ),
    ).toEqual([
      { id: 2, label: 'vip' },
      { id: 3, label: 'L' },
      { id: 4, label: 'c' },
    ]);
  });
});
