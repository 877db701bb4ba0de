import { OrganizationSummary } from '../../core/session/session-models';
import { activeWorkspaceEntry, noWorkspaceEntry, workspaceEntries } from './workspace-entries';

const orgs: OrganizationSummary[] = [
  { id: '10', name: 'Padaria Aurora', isOwner: true },
  { id: '11', name: 'Aurora Atacado', role: 'ADMIN', isOwner: false },
  { id: '12', name: 'Filial Sul', logoUrl: '/api/v1/storage/files/f-2/download', isOwner: false },
];
const cache: Record<string, string> = { '10': '/api/v1/storage/files/cached/download' };
const cached = (id: string) => cache[id] ?? null;

describe('workspace entries', () => {
  it('badges by role, else founder for the first and member for the others', () => {
    const entries = workspaceEntries(orgs, 'Padaria Aurora', 0, undefined, cached, '');
    expect(entries.map((e) => [e.badge, e.scope, e.active, e.initials])).toEqual([
      ['FUNDADOR', 'ORGANIZAÇÃO · #0', true, 'PA'],
      ['ADMIN', 'ORGANIZAÇÃO · #1', false, 'AU'],
      ['MEMBRO', 'ORGANIZAÇÃO · #2', false, 'FI'],
    ]);
  });

  it.each([
    ['  SUL ', [2]],
    ['aurora', [0, 1]],
    ['#1', [1]],
    ['nada', []],
  ])('search %j keeps entries %j with their full-list positions', (query, indexes) => {
    expect(
      workspaceEntries(orgs, null, null, undefined, cached, query).map((e) => e.index),
    ).toEqual(indexes);
  });

  it('takes an event logo only for the active entry, then the own logo, then the cached profile', () => {
    const entries = workspaceEntries(orgs, 'Filial Sul', 2, 'data:image/png;base64,AA', cached, '');
    expect(entries.map((e) => e.logoUrl)).toEqual([
      '/api/v1/storage/files/cached/download',
      null,
      'data:image/png;base64,AA',
    ]);
    // A removed logo (null by event) wins over the organization's own one.
    expect(workspaceEntries(orgs, 'Filial Sul', 2, null, cached, '')[2].logoUrl).toBeNull();
  });

  it('describes the active organization, or the call to create one', () => {
    expect(activeWorkspaceEntry(orgs[0], 0, undefined, cached)).toMatchObject({
      name: 'Padaria Aurora',
      scope: 'ORG · 10',
      logoUrl: '/api/v1/storage/files/cached/download',
      initials: 'PA',
    });
    const longId = { id: '7f1c9a2e-4b1d', name: '', isOwner: false };
    expect(activeWorkspaceEntry(longId, 0, undefined, cached)).toMatchObject({
      scope: 'ORG · 7f1c9a2e',
      initials: 'QV',
    });
    expect(
      activeWorkspaceEntry({ id: '', name: 'X', isOwner: false }, 0, undefined, cached).scope,
    ).toBe('Escopo padrão');
    expect(activeWorkspaceEntry(null, null, undefined, cached)).toBe(noWorkspaceEntry);
    expect(noWorkspaceEntry).toMatchObject({
      name: 'Sem organização',
      scope: 'Crie sua primeira organização',
      initials: '+',
    });
  });
});
