import { addItem, editItem, editableGroups, removeItem } from './navigation-editor';

describe('navigation editor', () => {
  it('opens a value without groups empty, and a group without items with none', () => {
    expect(editableGroups({})).toEqual([]);
    expect(editableGroups(null)).toEqual([]);
    expect(editableGroups({ groups: [{ label: 'A' }] })).toEqual([{ label: 'A', items: [] }]);
  });

  it('keeps the members it does not show through an edit', () => {
    const groups = editableGroups({
      groups: [
        {
          label: 'A',
          collapsed: true,
          items: [
            {
              id: 'x',
              label: 'X',
              route: '/x',
              icon: 'file',
              permission: 'p.read',
              children: [{ id: 'c' }],
            },
          ],
        },
      ],
    });
    const edited = editItem(groups, 0, 0, 'label', 'Y');
    expect(edited[0]).toMatchObject({ collapsed: true });
    expect(edited[0].items[0]).toEqual({
      id: 'x',
      label: 'Y',
      route: '/x',
      icon: 'file',
      permission: 'p.read',
      children: [{ id: 'c' }],
    });
  });

  it('removes exactly the second item of the second group', () => {
    const item = (id: string) => ({ id, label: id, route: '/', icon: 'file' });
    const groups = [
      { label: 'A', items: [item('a1'), item('a2')] },
      { label: 'B', items: [item('b1'), item('b2'), item('b3')] },
    ];
    const after = removeItem(groups, 1, 1);
    expect(after[0]).toBe(groups[0]);
    expect(after[1].items.map((i) => i.id)).toEqual(['b1', 'b3']);
  });

  it('adds a new item with a time id', () => {
    expect(addItem([{ label: 'A', items: [] }], 0, 42)[0].items).toEqual([
      { id: 'item-42', label: 'Novo Item', route: '/', icon: 'file' },
    ]);
  });
});
