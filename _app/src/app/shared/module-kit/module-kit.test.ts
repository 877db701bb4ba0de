import { ModuleTab, badgeText, tabIdFromPath, tabLink, tabPathFromId } from './module-tabs';
import { statusText, statusTone } from './status-badge';
import { healthOrdinal, pendingChangesText } from './operational-health';
import { navigationBlocks } from './configuration-navigation';
import { SettingsSection } from '../../core/routing/settings-sections';

const tabs: ModuleTab[] = [
  { id: 'list', path: '', index: '01', label: 'Cadastro' },
  { id: 'types', path: 'tipos', index: '02', label: 'Tipos' },
  { id: 'types-again', path: 'tipos', index: '03', label: 'Duplicado' },
];

describe('module tab functions', () => {
  it.each<[string, readonly ModuleTab[], string, string]>([
    ['a known path', tabs, 'tipos', 'types'],
    ['the first tab with a shared path', tabs, 'tipos', 'types'],
    ['the empty path', tabs, '', 'list'],
    ['an unknown path falls back', tabs, 'nada', 'fallback'],
    ['no tabs fall back', [], '', 'fallback'],
  ])('tabIdFromPath: %s', (_, list, path, expected) => {
    expect(tabIdFromPath(list, path, 'fallback')).toBe(expected);
  });

  it.each<[string, readonly ModuleTab[], string, string]>([
    ['a known id', tabs, 'types-again', 'tipos'],
    ['an unknown id gives the first path', [tabs[1], tabs[0]], 'nada', 'tipos'],
    ['no tabs give the empty text', [], 'list', ''],
  ])('tabPathFromId: %s', (_, list, id, expected) => {
    expect(tabPathFromId(list, id)).toBe(expected);
  });

  it.each<[string | null, string, string[]]>([
    [null, 'tipos', ['tipos']],
    [null, '', []],
    ['customers', 'tipos', ['tipos']],
    ['tipos', '', ['..']],
    ['tipos', 'grupos/novos', ['..', 'grupos', 'novos']],
    ['tipos', '/preview/sales/quotes', ['/', 'preview', 'sales', 'quotes']],
    [null, '/u/0/org/1/sales', ['/', 'u', '0', 'org', '1', 'sales']],
  ])('tabLink from a route ending in %j to %j', (last, path, expected) => {
    expect(tabLink(tabs, last, path)).toEqual(expected);
  });

  it.each<[unknown, string | null]>([
    [0, '0'],
    [12, '12'],
    ['novo', 'novo'],
    ['', null],
    [null, null],
    [undefined, null],
  ])('badge value %j shows %j', (value, expected) => {
    expect(badgeText(value)).toBe(expected);
  });
});

describe('status badge', () => {
  it.each<[string | undefined, string | undefined, string, string]>([
    ['ATIVO', undefined, 'active', 'Ativo'],
    ['active', undefined, 'active', 'Ativo'],
    ['Suspenso', undefined, 'suspended', 'Suspenso'],
    ['pending', undefined, 'pending', 'Pendente'],
    ['DESENVOLVIMENTO', undefined, 'development', 'Em desenvolvimento'],
    ['archived', undefined, 'inactive', 'Inativo'],
    ['archived', 'Arquivado', 'inactive', 'Arquivado'],
    ['', undefined, 'inactive', 'Inativo'],
    [undefined, '', 'inactive', 'Inativo'],
  ])('status %j with label %j: tone %s, text %s', (status, label, tone, text) => {
    expect(statusTone(status)).toBe(tone);
    expect(statusText(status, label)).toBe(text);
  });
});

describe('operational health texts', () => {
  it.each([
    [0, '0 alterações protegidas'],
    [1, '1 alteração protegida'],
    [2, '2 alterações protegidas'],
  ])('%i pending changes', (count, text) => expect(pendingChangesText(count)).toBe(text));

  it('numbers items from 01', () => {
    expect([0, 1, 9].map(healthOrdinal)).toEqual(['01', '02', '10']);
  });
});

describe('configuration navigation blocks', () => {
  const section = (id: string, group: string): SettingsSection => ({
    id,
    path: id,
    title: id,
    description: '',
    icon: 'settings',
    group,
  });
  const items = [
    section('general', 'org'),
    section('audit', 'security'),
    section('members', 'org'),
  ];

  it('groups in table order, skips empty groups and keeps each number from the full list', () => {
    const blocks = navigationBlocks(items, [
      { id: 'security', label: 'Segurança' },
      { id: 'empty', label: 'Vazio' },
      { id: 'org', label: 'Organização' },
    ]);
    expect(
      blocks.map((b) => [b.group?.id, b.sections.map((s) => `${s.number}:${s.section.id}`)]),
    ).toEqual([
      ['security', ['02:audit']],
      ['org', ['01:general', '03:members']],
    ]);
  });

  it('without groups lists every section in table order', () => {
    const [block] = navigationBlocks(items, []);
    expect(block.group).toBeNull();
    expect(block.sections.map((s) => s.number)).toEqual(['01', '02', '03']);
  });
});
