import type {
  NavigationGroup,
  NavigationItem,
  NavigationMenu,
} from '../../core/api/navigation-menu.models';
import { workspaceBase } from '../../core/routing/workspace-url';

/** Texts of the `navigation` group of the application dictionary that the menu reads. */
export interface NavigationTexts {
  registry: string;
  business: string;
  operation: string;
  administration: string;
  platformAdministration: string;
  dashboard: string;
  clients: string;
  storage: string;
  settings: string;
  active: string;
}

/** An item ready to draw: route resolved, disabled flag set. */
export interface PreparedItem extends NavigationItem {
  disabled: boolean;
}

export interface PreparedGroup {
  label: string;
  items: PreparedItem[];
}

export interface NavigationCounters {
  clientsCount: number;
  suppliersCount: number;
  productsCount: number;
  servicesCount: number;
}

export const zeroCounters: NavigationCounters = {
  clientsCount: 0,
  suppliersCount: 0,
  productsCount: 0,
  servicesCount: 0,
};

export interface NavigationContext {
  texts: NavigationTexts;
  counters: NavigationCounters;
  /** The custom menu of the platform setting, or null for the built-in one. */
  custom: NavigationMenu | null;
  userIndex: number | null;
  organizationIndex: number | null;
  isSuperAdmin: boolean;
  canAccessOrganizationSettings: boolean;
  /** The session's answer to whether the user may do `code`. */
  can: (code: string) => boolean;
}

type RegistryId = 'clients' | 'suppliers' | 'products' | 'services' | 'stock';

const registryOrder: readonly RegistryId[] = [
  'clients',
  'suppliers',
  'products',
  'services',
  'stock',
];

function activeBadge(texts: NavigationTexts): Pick<NavigationItem, 'statusBadge' | 'statusType'> {
  return { statusBadge: texts.active, statusType: 'active' };
}

function registryItem(
  id: RegistryId,
  texts: NavigationTexts,
  c: NavigationCounters,
): NavigationItem {
  switch (id) {
    case 'clients':
      return {
        id,
        label: texts.clients,
        route: '{base}/customers',
        icon: 'clients',
        statusBadge: c.clientsCount,
        statusType: 'count',
      };
    case 'products':
      return {
        id,
        label: 'Produtos',
        route: '{base}/products',
        icon: 'package',
        statusBadge: c.productsCount,
        statusType: 'count',
        permission: 'products.read',
      };
    case 'services':
      return {
        id,
        label: 'Serviços',
        route: '{base}/services',
        icon: 'briefcase',
        statusBadge: c.servicesCount,
        statusType: 'count',
        permission: 'products.read',
      };
    case 'suppliers':
      return {
        id,
        label: 'Fornecedores',
        route: '{base}/suppliers',
        icon: 'briefcase',
        statusBadge: c.suppliersCount,
        statusType: 'count',
        permission: 'suppliers.read',
      };
    case 'stock':
      return {
        id,
        label: 'Estoque',
        route: '{base}/stock',
        icon: 'storage',
        permission: 'products.read',
        ...activeBadge(texts),
      };
  }
}

const salesChildren: readonly [string, string, string][] = [
  ['sales-pdv', 'PDV', '/sales/pdv'],
  ['sales-list', 'Vendas', '/sales'],
  ['sales-orders', 'Pedidos', '/sales/orders'],
  ['sales-quotes', 'Orçamentos', '/sales/quotes'],
];

/** The menu used while no custom one is stored. */
export function builtInNavigation(
  texts: NavigationTexts,
  counters: NavigationCounters,
): NavigationGroup[] {
  const item = (id: RegistryId) => registryItem(id, texts, counters);
  return [
    {
      label: texts.business,
      items: [
        {
          id: 'dashboard',
          label: texts.dashboard,
          route: '{base}/dashboard',
          icon: 'dashboard',
          ...activeBadge(texts),
        },
        {
          id: 'sales',
          label: 'Vendas',
          route: '{base}/sales/pdv',
          icon: 'sales',
          permission: 'sales.read',
          children: salesChildren.map(([id, label, route]) => ({
            id,
            label,
            route: `{base}${route}`,
            permission: 'sales.read',
          })),
        },
        item('stock'),
      ],
    },
    {
      label: texts.registry,
      items: [item('clients'), item('products'), item('services'), item('suppliers')],
    },
    { label: texts.operation, items: [] },
    {
      label: texts.administration,
      items: [
        {
          id: 'storage',
          label: texts.storage,
          route: '{base}/storage',
          icon: 'storage',
          ...activeBadge(texts),
        },
        {
          id: 'settings',
          label: texts.settings,
          route: '{base}/settings',
          icon: 'settings',
          ...activeBadge(texts),
        },
      ],
    },
  ];
}

/** Adds the registry entries a custom menu lacks, to its registry group (or a new first one). */
export function completeCustomMenu(
  groups: readonly NavigationGroup[],
  texts: NavigationTexts,
  counters: NavigationCounters,
): NavigationGroup[] {
  const present = new Set(groups.flatMap((g) => g.items.map((i) => i.id)));
  const missing = registryOrder
    .filter((id) => !present.has(id))
    .map((id) => registryItem(id, texts, counters));
  const copy = groups.map((g) => ({ ...g, items: [...g.items] }));
  if (missing.length === 0) return copy;
  const registry = copy.find((g) => g.label === texts.registry);
  if (registry) registry.items.push(...missing);
  else copy.unshift({ label: texts.registry, items: missing });
  return copy;
}

/**
 * A route from the menu as a path inside this page: the placeholders become the base, and
 * leading slashes collapse into one so a stored value can never name another host.
 */
export function resolveRoute(route: string, base: string): string {
  // `${base}` first: it holds `{base}`, which would otherwise leave a stray "$".
  const text = String(route ?? '')
    .replace('${base}', base)
    .replace('{base}', base)
    .trim();
  return '/' + text.replace(/^[/\\]+/, '');
}

function prepareItem(item: NavigationItem, base: string, isSuperAdmin: boolean): PreparedItem {
  let route = resolveRoute(item.route, base);
  if (route.endsWith('/coming-soon')) route += `/${item.id}`;
  const prepared: PreparedItem = { ...item, route, disabled: false };
  if (Array.isArray(item.children)) {
    prepared.children = item.children.map((child) => ({
      ...child,
      route: resolveRoute(child.route, base),
    }));
  }
  if (item.id === 'sales') {
    prepared.disabled = !isSuperAdmin;
    prepared.statusBadge = isSuperAdmin ? 'ROOT' : 'DEV';
    prepared.statusType = isSuperAdmin ? 'active' : 'beta';
  }
  return prepared;
}

function isVisible(item: NavigationItem, ctx: NavigationContext): boolean {
  if (item.id === 'sales') return true;
  if (item.id === 'settings') return ctx.canAccessOrganizationSettings;
  return !item.permission || ctx.can(item.permission);
}

/** The groups the navigation draws, in order. */
export function navigationGroups(ctx: NavigationContext): PreparedGroup[] {
  const source = ctx.custom
    ? completeCustomMenu(ctx.custom.groups, ctx.texts, ctx.counters)
    : builtInNavigation(ctx.texts, ctx.counters);
  const base = workspaceBase(ctx.userIndex, ctx.organizationIndex);
  const groups = source
    .map((group) => ({
      label: group.label,
      items: group.items
        .map((item) => prepareItem(item, base, ctx.isSuperAdmin))
        .filter((item) => isVisible(item, ctx)),
    }))
    .filter((group) => group.items.length > 0);
  if (ctx.isSuperAdmin) {
    groups.push({
      label: ctx.texts.platformAdministration,
      items: [
        {
          id: 'platform-control',
          label: ctx.texts.settings,
          route: '/platform',
          icon: 'settings',
          statusBadge: 'ROOT',
          statusType: 'active',
          disabled: false,
        },
      ],
    });
  }
  return groups;
}

function isItem(value: unknown): value is NavigationItem {
  if (typeof value !== 'object' || value === null) return false;
  const v = value as Record<string, unknown>;
  return (
    typeof v['id'] === 'string' && typeof v['label'] === 'string' && typeof v['route'] === 'string'
  );
}

function cleanItem(value: NavigationItem): NavigationItem {
  const { children, ...rest } = value;
  return Array.isArray(children)
    ? { ...rest, children: children.filter(isItem).map(cleanItem) }
    : rest;
}

/** The custom menu in a platform settings answer: `navigation_menu` with a non-empty `groups`. */
export function customMenuFrom(answer: unknown): NavigationMenu | null {
  const data = (answer as { data?: unknown } | null)?.data;
  if (!Array.isArray(data)) return null;
  const entry = data.find((e) => (e as { key?: unknown } | null)?.key === 'navigation_menu');
  const value = (entry as { value?: unknown } | undefined)?.value;
  const groups = (value as { groups?: unknown } | null)?.groups;
  if (!Array.isArray(groups) || groups.length === 0) return null;
  // Malformed entries are left out rather than breaking the whole menu.
  return {
    groups: groups
      .filter((g): g is NavigationGroup => typeof g === 'object' && g !== null)
      .map((g) => ({
        label: typeof g.label === 'string' ? g.label : '',
        items: Array.isArray(g.items) ? g.items.filter(isItem).map(cleanItem) : [],
      })),
  };
}

/** Whether a badge is drawn: an empty text or a zero count shows nothing. */
export function showsBadge(badge: string | number | null | undefined): boolean {
  return badge !== undefined && badge !== null && badge !== '' && badge !== 0 && badge !== '0';
}
