import type { NavigationGroup, NavigationItem } from '../../core/api/navigation-menu.models';

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * The groups of a stored menu as the editor holds them. Members the editor does not show
 * stay on their group or item; a group without `items` opens empty.
 */
export function editableGroups(value: unknown): NavigationGroup[] {
  const groups = isRecord(value) ? value['groups'] : undefined;
  if (!Array.isArray(groups)) return [];
  return groups.filter(isRecord).map((group) => ({
    ...group,
    label: typeof group['label'] === 'string' ? group['label'] : '',
    items: Array.isArray(group['items'])
      ? (group['items'].filter(isRecord) as unknown as NavigationItem[]).map((item) => ({
          ...item,
        }))
      : [],
  }));
}

export function addGroup(groups: readonly NavigationGroup[]): NavigationGroup[] {
  return [...groups, { label: 'Novo Grupo', items: [] }];
}

export function removeGroup(groups: readonly NavigationGroup[], g: number): NavigationGroup[] {
  return groups.filter((_, i) => i !== g);
}

export function addItem(
  groups: readonly NavigationGroup[],
  g: number,
  now = Date.now(),
): NavigationGroup[] {
  const item: NavigationItem = { id: `item-${now}`, label: 'Novo Item', route: '/', icon: 'file' };
  return groups.map((group, i) => (i === g ? { ...group, items: [...group.items, item] } : group));
}

export function removeItem(
  groups: readonly NavigationGroup[],
  g: number,
  index: number,
): NavigationGroup[] {
  return groups.map((group, i) =>
    i === g ? { ...group, items: group.items.filter((_, j) => j !== index) } : group,
  );
}

export function renameGroup(
  groups: readonly NavigationGroup[],
  g: number,
  label: string,
): NavigationGroup[] {
  return groups.map((group, i) => (i === g ? { ...group, label } : group));
}

export type ItemField = 'label' | 'route' | 'icon' | 'statusBadge';

export function editItem(
  groups: readonly NavigationGroup[],
  g: number,
  index: number,
  field: ItemField,
  value: string,
): NavigationGroup[] {
  return groups.map((group, i) =>
    i === g
      ? {
          ...group,
          items: group.items.map((item, j) => (j === index ? { ...item, [field]: value } : item)),
        }
      : group,
  );
}
