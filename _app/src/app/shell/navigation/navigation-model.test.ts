import { describe, expect, it } from 'vitest';

import { appDictionary } from '../../../i18n/app.dictionary';
import type { NavigationMenu } from '../../core/api/navigation-menu.models';
import { mayDo } from '../../core/session/auth-store';
import { testUser } from '../../core/session/session-testing';
import {
  NavigationContext,
  PreparedGroup,
  customMenuFrom,
  navigationGroups,
  resolveRoute,
  showsBadge,
  zeroCounters,
} from './navigation-model';

const texts = appDictionary['pt-BR'].navigation;

/** A context as the session fills it: a super administrator may do all and open the settings. */
function context(
  patch: Partial<NavigationContext> & { permissions?: string[] } = {},
): NavigationContext {
  const { permissions = [], ...rest } = patch;
  const isSuperAdmin = rest.isSuperAdmin ?? false;
  const user = testUser({ isSuperAdmin });
  return {
    texts,
    counters: { clientsCount: 7, suppliersCount: 0, productsCount: 3, servicesCount: 1 },
    custom: null,
    userIndex: 0,
    organizationIndex: 1,
    isSuperAdmin,
    canAccessOrganizationSettings: isSuperAdmin,
    can: (code) => mayDo({ user, permissions }, code),
    ...rest,
  };
}

const ids = (groups: PreparedGroup[]) => groups.map((g) => [g.label, g.items.map((i) => i.id)]);
const item = (groups: PreparedGroup[], id: string) =>
  groups.flatMap((g) => g.items).find((i) => i.id === id);

describe('navigationGroups: built-in menu', () => {
  it.each([
    {
      who: 'member without products.read',
      ctx: { permissions: ['suppliers.read'] },
      expected: [
        ['SEU NEGÓCIO', ['dashboard', 'sales']],
        ['CADASTRO', ['clients', 'suppliers']],
        ['ADMINISTRAÇÃO', ['storage']],
      ],
    },
    {
      who: 'organization administrator with products.read',
      ctx: {
        permissions: ['products.read', 'suppliers.read'],
        canAccessOrganizationSettings: true,
      },
      expected: [
        ['SEU NEGÓCIO', ['dashboard', 'sales', 'stock']],
        ['CADASTRO', ['clients', 'products', 'services', 'suppliers']],
        ['ADMINISTRAÇÃO', ['storage', 'settings']],
      ],
    },
    {
      who: 'super administrator with no permission at all',
      ctx: { isSuperAdmin: true },
      expected: [
        ['SEU NEGÓCIO', ['dashboard', 'sales', 'stock']],
        ['CADASTRO', ['clients', 'products', 'services', 'suppliers']],
        ['ADMINISTRAÇÃO', ['storage', 'settings']],
        ['ADMINISTRAÇÃO DA PLATAFORMA', ['platform-control']],
      ],
    },
  ])('$who', ({ ctx, expected }) => {
    expect(ids(navigationGroups(context(ctx)))).toEqual(expected);
  });

  it('routes follow the workspace base; sales is disabled with DEV except for a super administrator', () => {
    const member = navigationGroups(context({ userIndex: 2, organizationIndex: 3 }));
    expect(item(member, 'clients')).toMatchObject({
      route: '/u/2/org/3/customers',
      statusBadge: 7,
      statusType: 'count',
    });
    expect(item(member, 'sales')).toMatchObject({
      disabled: true,
      statusBadge: 'DEV',
      statusType: 'beta',
    });
    expect(item(member, 'sales')?.children?.map((c) => c.route)).toEqual([
      '/u/2/org/3/sales/pdv',
      '/u/2/org/3/sales',
      '/u/2/org/3/sales/orders',
      '/u/2/org/3/sales/quotes',
    ]);

    const root = navigationGroups(
      context({ isSuperAdmin: true, userIndex: null, organizationIndex: null }),
    );
    expect(item(root, 'sales')).toMatchObject({
      disabled: false,
      statusBadge: 'ROOT',
      statusType: 'active',
    });
    expect(item(root, 'dashboard')?.route).toBe('/u/0/org/0/dashboard');
    expect(item(root, 'platform-control')).toMatchObject({
      route: '/platform',
      label: 'Configurações',
      statusBadge: 'ROOT',
    });
  });
});

describe('navigationGroups: custom menu', () => {
  const full: NavigationMenu = {
    groups: [
      {
        label: 'MEU GRUPO',
        items: ['clients', 'suppliers', 'products', 'services', 'stock'].map((id) => ({
          id,
          label: id.toUpperCase(),
          route: `{base}/${id}`,
          icon: 'flag',
        })),
      },
    ],
  };

  it('naming all five registry entries, it is shown unchanged after filtering', () => {
    const groups = navigationGroups(context({ custom: full, permissions: ['products.read'] }));
    expect(ids(groups)).toEqual([
      ['MEU GRUPO', ['clients', 'suppliers', 'products', 'services', 'stock']],
    ]);
    expect(item(groups, 'stock')?.label).toBe('STOCK');
  });

  it.each([
    {
      name: 'a registry group receives the missing stock entry',
      groups: [
        { label: 'EXTRA', items: [{ id: 'x', label: 'X', route: '/x' }] },
        { label: 'CADASTRO', items: full.groups[0].items.filter((i) => i.id !== 'stock') },
      ],
      expected: [
        ['EXTRA', ['x']],
        ['CADASTRO', ['clients', 'suppliers', 'products', 'services', 'stock']],
      ],
    },
    {
      name: 'without a registry group, a new first one holds the missing entries in order',
      groups: [{ label: 'EXTRA', items: [{ id: 'services', label: 'S', route: '/s' }] }],
      expected: [
        ['CADASTRO', ['clients', 'suppliers', 'products', 'stock']],
        ['EXTRA', ['services']],
      ],
    },
  ])('$name', ({ groups, expected }) => {
    const shown = navigationGroups(context({ custom: { groups }, isSuperAdmin: true }));
    expect(ids(shown).slice(0, expected.length)).toEqual(expected);
    expect(item(shown, 'stock')).toMatchObject({
      statusBadge: 'ATIVO',
      statusType: 'active',
      route: '/u/0/org/1/stock',
    });
  });

  it('coming-soon routes end with the item id; a custom settings entry follows the settings rule', () => {
    const menu: NavigationMenu = {
      groups: [
        {
          label: 'CADASTRO',
          items: [
            ...full.groups[0].items,
            { id: 'crm', label: 'CRM', route: '{base}/coming-soon' },
            { id: 'settings', label: 'Ajustes', route: '${base}/settings' },
          ],
        },
      ],
    };
    const member = navigationGroups(context({ custom: menu }));
    expect(item(member, 'crm')?.route).toBe('/u/0/org/1/coming-soon/crm');
    expect(item(member, 'settings')).toBeUndefined();
    const admin = navigationGroups(context({ custom: menu, canAccessOrganizationSettings: true }));
    expect(item(admin, 'settings')?.route).toBe('/u/0/org/1/settings');
  });
});

describe('resolveRoute', () => {
  it.each([
    ['{base}/dashboard', '/u/1/org/2/dashboard'],
    ['${base}/customers', '/u/1/org/2/customers'],
    ['/platform', '/platform'],
    ['customers', '/customers'],
    ['//evil.example/x', '/evil.example/x'],
    ['\\\\evil.example', '/evil.example'],
    ['https://evil.example/', '/https://evil.example/'],
    ['javascript:alert(1)', '/javascript:alert(1)'],
  ])('%s -> %s', (route, expected) => {
    expect(resolveRoute(route, '/u/1/org/2')).toBe(expected);
  });
});

describe('customMenuFrom', () => {
  const menu = {
    groups: [{ label: 'G', items: [{ id: 'a', label: 'A', route: '/a' }, { id: 1 }] }],
  };
  it.each([
    [
      'the navigation entry',
      {
        data: [
          { key: 'other', value: {} },
          { key: 'navigation_menu', value: menu },
        ],
      },
      { groups: [{ label: 'G', items: [{ id: 'a', label: 'A', route: '/a' }] }] },
    ],
    ['empty groups', { data: [{ key: 'navigation_menu', value: { groups: [] } }] }, null],
    ['no entry', { data: [] }, null],
    ['no data', null, null],
  ])('%s', (_name, answer, expected) => {
    expect(customMenuFrom(answer)).toEqual(expected);
  });
});

describe('showsBadge', () => {
  it.each([
    [0, false],
    ['', false],
    [undefined, false],
    [3, true],
    ['ATIVO', true],
  ])('%s -> %s', (badge, expected) => {
    expect(showsBadge(badge)).toBe(expected);
  });

  it('a zero counter of the built-in menu draws no pill', () => {
    const groups = navigationGroups(context({ counters: zeroCounters, isSuperAdmin: true }));
    expect(showsBadge(item(groups, 'clients')?.statusBadge)).toBe(false);
  });
});
