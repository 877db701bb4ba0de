import { FormLayoutDocument } from './form-layout.models';
import {
  addField,
  addTab,
  duplicateSection,
  moveField,
  moveSection,
  moveSectionToTab,
  newSectionId,
  newTabId,
  nextTabName,
  paletteFields,
  removeSection,
  removeTab,
} from './layout-operations';
import { section, tab } from './layout-testing';

const ids = (doc: FormLayoutDocument, t = 0) =>
  doc.tabs[t].sections.map((s) => `${s.id}[${s.fields.map((f) => f.id).join(',')}]`);

const doc: FormLayoutDocument = {
  requiredPlacement: 'separate_section',
  tabs: [
    tab('t1', 'Geral', [
      section('req', ['core:name'], { isRequiredSection: true }),
      section('a', ['core:email', 'core:phone']),
      section('b', []),
    ]),
    tab('t2', 'Extra', [section('c', ['custom:4'])]),
  ],
};

describe('layout operations', () => {
  it.each<[string, string[], string]>([
    ['no tab of that name', ['Geral'], 'Nova aba'],
    ['names compared trimmed and without case', ['Nova aba', ' nova ABA 2 '], 'Nova aba 3'],
    ['a gap is reused', ['Nova aba', 'Nova aba 3'], 'Nova aba 2'],
    [
      'all numbers taken',
      ['Nova aba', ...Array.from({ length: 98 }, (_, i) => `Nova aba ${i + 2}`)],
      'Nova aba 100',
    ],
  ])('new tab name: %s', (_, names, expected) => {
    expect(nextTabName(names.map((n, i) => tab(`t${i}`, n)))).toBe(expected);
  });

  it('makes tab ids of time and random base-36 characters, and section ids unique within one millisecond', () => {
    expect(newTabId(36 ** 3, () => 0.5)).toBe('tab_1000_iiii');
    const first = newSectionId(doc, 1700000000000);
    const withFirst = { ...doc, tabs: [tab('x', 'x', [section(first, [])]), ...doc.tabs] };
    const second = newSectionId(withFirst, 1700000000000);
    expect(first).toBe('sec_1700000000000');
    expect(second).not.toBe(first);
    expect(
      newSectionId(
        { ...withFirst, tabs: [tab('y', 'y', [section(second, [])]), ...withFirst.tabs] },
        1700000000000,
      ),
    ).not.toBe(second);
  });

  it('adds and removes tabs, never the last one', () => {
    const added = addTab(doc, 'tnew');
    expect(added.tabs.map((t) => t.name)).toEqual(['Geral', 'Extra', 'Nova aba']);
    expect(removeTab(doc, 't1')!.tabs.map((t) => t.id)).toEqual(['t2']);
    expect(removeTab({ tabs: [doc.tabs[0]] }, 't1')).toBeNull();
  });

  it('refuses to remove the required section and removes others', () => {
    expect(removeSection(doc, 't1', 'req')).toBeNull();
    expect(ids(removeSection(doc, 't1', 'a')!)).toEqual(['req[core:name]', 'b[]']);
  });

  it.each<[string, -1 | 1, string[]]>([
    ['a', -1, ['a', 'req', 'b']],
    ['a', 1, ['req', 'b', 'a']],
    ['req', -1, ['req', 'a', 'b']],
    ['b', 1, ['req', 'a', 'b']],
  ])('moves section %s by %i', (id, delta, order) => {
    expect(moveSection(doc, 't1', id, delta).tabs[0].sections.map((s) => s.id)).toEqual(order);
  });

  it('duplicates a section after itself, unmarked and without required fields', () => {
    const next = duplicateSection(doc, 't1', 'req', 'sec_1', ['core:name']);
    expect(ids(next)).toEqual(['req[core:name]', 'sec_1[]', 'a[core:email,core:phone]', 'b[]']);
    expect(next.tabs[0].sections[1]).toMatchObject({ name: 'req (cópia)' });
    expect(next.tabs[0].sections[1].isRequiredSection).toBeUndefined();
  });

  it('moves a section to another tab, the required one included; to its own tab nothing changes', () => {
    const next = moveSectionToTab(doc, 't1', 'req', 't2');
    expect(ids(next, 0)).toEqual(['a[core:email,core:phone]', 'b[]']);
    expect(ids(next, 1)).toEqual(['c[custom:4]', 'req[core:name]']);
    expect(moveSectionToTab(doc, 't1', 'a', 't1')).toBe(doc);
  });

  it('dropping a field onto its own section changes nothing, wherever it sits there', () => {
    expect(moveField(doc, 't1', 'core:email', 'a', 'a')).toBe(doc);
    expect(moveField(doc, 't1', 'core:phone', 'a', 'a')).toBe(doc);
    expect(ids(moveField(doc, 't1', 'core:email', 'a', 'b'))).toEqual([
      'req[core:name]',
      'a[core:phone]',
      'b[core:email]',
    ]);
  });

  it('adds a field to the first or the given section, once per tab', () => {
    expect(ids(addField(doc, 't1', 'core:city'))).toEqual([
      'req[core:name,core:city]',
      'a[core:email,core:phone]',
      'b[]',
    ]);
    expect(ids(addField(doc, 't1', 'core:city', 'b'))[2]).toBe('b[core:city]');
    expect(addField(doc, 't1', 'core:email', 'b')).toBe(doc);
    expect(addField({ tabs: [tab('e', 'E')] }, 'e', 'core:city').tabs[0].sections).toEqual([]);
  });

  it('palette: core fields then active custom ones, minus what the active tab holds', () => {
    const core = [
      { id: 'core:name', name: 'Nome', type: 'TEXT' },
      { id: 'core:city', name: 'Cidade', type: 'TEXT' },
      { id: 'core:kind', name: 'Tipo', type: 'SELECT' },
    ];
    const custom = [
      { id: 4, name: 'Canal', fieldType: 'Select' },
      { id: 5, name: 'Inativo', fieldType: 'text', isActive: false },
      { id: 6, name: 'Nota', fieldType: null, isActive: true },
    ];
    expect(paletteFields(doc.tabs[0], core, custom).map((f) => `${f.id}:${f.type}`)).toEqual([
      'core:city:TEXT',
      'core:kind:SELECT',
      'custom:4:SELECT',
      'custom:6:TEXT',
    ]);
    expect(paletteFields(doc.tabs[1], core, custom).map((f) => f.id)).toEqual([
      'core:name',
      'core:city',
      'core:kind',
      'custom:6',
    ]);
  });
});
