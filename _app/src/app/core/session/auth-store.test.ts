import { TestBed } from '@angular/core/testing';

import { AuthStore } from './auth-store';
import type { OrganizationSummary, SessionUser } from './session-models';
import { testUser } from './session-testing';

const org = (id: string, extra: Partial<OrganizationSummary> = {}): OrganizationSummary => ({
  id,
  name: `Org ${id}`,
  isOwner: false,
  ...extra,
});

function storeWith(
  options: {
    user?: SessionUser;
    orgs?: OrganizationSummary[];
    active?: number | null;
    permissions?: string[];
  } = {},
): AuthStore {
  const store = TestBed.inject(AuthStore);
  const orgs = options.orgs ?? [org('10'), org('20')];
  store.setAuthenticated(options.user ?? testUser(), orgs);
  const active = options.active === undefined ? 0 : options.active;
  store.setActiveOrganization(active, active === null ? null : (orgs[active]?.id ?? null));
  if (options.permissions) store.setPermissionsAndModules(options.permissions, []);
  return store;
}

describe('AuthStore', () => {
  beforeEach(() => TestBed.resetTestingModule());

  it('starts unknown with nothing loaded', () => {
    const store = TestBed.inject(AuthStore);
    expect(store.status()).toBe('unknown');
    expect(store.user()).toBeNull();
    expect(store.activeOrganization()).toBeNull();
    expect(store.permissionsLoaded()).toBe(false);
  });

  it.each([
    [0, 'Org 10'],
    [1, 'Org 20'],
    [2, null],
    [-1, null],
    [null, null],
  ])('activeOrganization at index %s is %s', (index, name) => {
    const store = storeWith({ active: index });
    expect(store.activeOrganization()?.name ?? null).toBe(name);
  });

  describe('owner and administrator', () => {
    it.each<[string, Partial<OrganizationSummary>, string[], boolean, boolean]>([
      ['plain member', { role: 'member' }, [], false, false],
      ['isOwner flag', { isOwner: true }, [], true, true],
      ['role Proprietário', { role: 'Proprietário' }, [], true, true],
      ['role ORGANIZATION_OWNER', { role: 'ORGANIZATION_OWNER' }, [], true, true],
      ['role co-owner is not owner', { role: 'co-owner' }, [], false, false],
      ['role Sub-Admin', { role: 'Sub-Admin' }, [], false, true],
      ['role Administrador', { role: 'Administrador' }, [], false, true],
      ['roles.manage permission', { role: 'member' }, ['roles.manage'], false, true],
      ['organizations.update permission', {}, ['organizations.update'], false, true],
      [
        'organization.settings.update permission',
        {},
        ['organization.settings.update'],
        false,
        true,
      ],
      ['unrelated permission', {}, ['customers.read'], false, false],
    ])('%s', (_name, orgFields, permissions, owner, admin) => {
      const store = storeWith({ orgs: [org('1', orgFields)], permissions });
      expect(store.isOrganizationOwner()).toBe(owner);
      expect(store.isOrganizationAdmin()).toBe(admin);
      expect(store.canAccessOrganizationSettings()).toBe(owner || admin);
    });

    it('a super administrator is owner and administrator without an active organization', () => {
      const store = storeWith({ user: testUser({ isSuperAdmin: true }), orgs: [], active: null });
      expect(store.isOrganizationOwner()).toBe(true);
      expect(store.isOrganizationAdmin()).toBe(true);
    });

    it('no active organization makes a regular user neither', () => {
      const store = storeWith({ orgs: [org('1', { isOwner: true })], active: null });
      expect(store.isOrganizationOwner()).toBe(false);
      expect(store.isOrganizationAdmin()).toBe(false);
    });
  });

  it.each<[string, boolean, string[], boolean]>([
    ['a held code', false, ['Customers.read'], true],
    ['another case', false, ['customers.read'], false],
    ['one of several', false, ['x.y', 'Customers.read'], true],
    ['none asked', false, [], false],
    ['a super administrator, any code', true, ['roles.manage'], true],
    ['a super administrator, none asked', true, [], true],
  ])('may do: %s', (_name, isSuperAdmin, codes, allowed) => {
    const store = storeWith({ user: testUser({ isSuperAdmin }), permissions: ['Customers.read'] });
    expect(store.can(...codes)).toBe(allowed);
  });

  it('setAuthenticated keeps the active organization and its permissions', () => {
    const store = storeWith({ permissions: ['a.b'] });
    store.setAuthenticated(testUser({ name: 'Other' }), [org('10'), org('20')], 3);
    expect(store.activeUserIndex()).toBe(3);
    expect(store.activeOrganizationId()).toBe('10');
    expect(store.permissions()).toEqual(['a.b']);
    expect(store.permissionsLoaded()).toBe(true);
  });

  it('setUnauthenticated forgets the whole session, as a fresh store, but known anonymous', () => {
    const fresh = TestBed.inject(AuthStore).snapshot();
    const store = storeWith({ permissions: ['a.b'] });
    store.setPermissionsAndModules(['a.b'], [{ code: 'sales' }]);
    store.setActiveUserIndex(2);
    store.setUnauthenticated();
    expect(store.snapshot()).toEqual({ ...fresh, status: 'anonymous', permissionsLoaded: true });
    expect(store.user()).toBeNull();
    expect(store.organizations()).toEqual([]);
  });

  it('changing the active organization empties and unloads its permissions', () => {
    const store = storeWith({ permissions: ['a.b'] });
    store.setPermissionsAndModules(['a.b'], [{ code: 'sales' }]);
    store.setActiveOrganization(1, '20');
    expect(store.permissions()).toEqual([]);
    expect(store.activeModules()).toEqual([]);
    expect(store.permissionsLoaded()).toBe(false);
  });

  it('setPermissionsAndModules treats answers of the wrong shape as empty lists', () => {
    const store = storeWith();
    store.setPermissionsAndModules({ data: ['x'] } as unknown as string[], 'junk' as unknown as []);
    expect(store.permissions()).toEqual([]);
    expect(store.activeModules()).toEqual([]);
    expect(store.permissionsLoaded()).toBe(true);
    store.setPermissionsAndModules(['a.b', 7, null] as unknown as string[], []);
    expect(store.permissions()).toEqual(['a.b']);
  });

  it('updateOrganization merges into matching entries only, in place', () => {
    const store = storeWith({ active: 1 });
    store.updateOrganization('20', { name: 'Renamed', logoUrl: '/logo.png' });
    expect(store.organizations()).toEqual([
      org('10'),
      { ...org('20'), name: 'Renamed', logoUrl: '/logo.png' },
    ]);
    expect(store.activeOrganizationIndex()).toBe(1);
  });

  describe('addOrganization', () => {
    it('merges a known id in place and activates it at its position', () => {
      const store = storeWith({ active: 0, permissions: ['a.b'] });
      store.addOrganization({ id: '20', name: 'New name', isOwner: true });
      expect(store.organizations().length).toBe(2);
      expect(store.organizations()[1]).toEqual({ id: '20', name: 'New name', isOwner: true });
      expect(store.activeOrganizationIndex()).toBe(1);
      expect(store.activeOrganizationId()).toBe('20');
      expect(store.permissionsLoaded()).toBe(false);
    });

    it('appends a new one and activates it at the end', () => {
      const store = storeWith();
      store.addOrganization(org('30'));
      expect(store.organizations().map((o) => o.id)).toEqual(['10', '20', '30']);
      expect(store.activeOrganizationIndex()).toBe(2);
    });

    it('appends without activating when asked', () => {
      const store = storeWith({ permissions: ['a.b'] });
      store.addOrganization(org('30'), false);
      expect(store.activeOrganizationId()).toBe('10');
      expect(store.permissions()).toEqual(['a.b']);
    });

    it('matches a numeric id against the text id', () => {
      const store = storeWith();
      store.addOrganization({ id: 20 as unknown as string, name: 'N', isOwner: false });
      expect(store.organizations().length).toBe(2);
      expect(store.activeOrganizationId()).toBe('20');
    });
  });

  describe('updateUserAvatar', () => {
    it.each([
      ['/a.png', '/a.png'],
      ['', undefined],
      [null, undefined],
    ])('with %j leaves %j', (url, expected) => {
      const store = storeWith({ user: testUser({ avatarUrl: '/old.png' }) });
      store.updateUserAvatar(url);
      expect(store.user()?.avatarUrl).toBe(expected);
      expect('avatarUrl' in (store.user() ?? {})).toBe(expected !== undefined);
    });

    it('without a user changes nothing', () => {
      const store = TestBed.inject(AuthStore);
      const before = store.snapshot();
      store.updateUserAvatar('/a.png');
      expect(store.snapshot()).toBe(before);
    });
  });
});
