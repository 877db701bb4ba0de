import { Permission, Role } from '../shared/settings.models';

const actionNames: Record<string, string> = {
  create: 'Criar',
  read: 'Visualizar',
  list: 'Listar',
  update: 'Editar',
  delete: 'Excluir',
  manage: 'Gerenciar',
  export: 'Exportar',
  import: 'Importar',
  approve: 'Aprovar',
  upload: 'Upload',
};

const moduleNames: Record<string, string> = {
  customers: 'Clientes & Contatos',
  storage: 'Armazenamento & Mídias',
  users: 'Usuários & Credenciais',
  roles: 'Papéis & Permissões',
  organizations: 'Organizações',
  templates: 'Modelos & Cadastros',
  audit: 'Trilhas de Auditoria',
  general: 'Geral & Sistema',
  feedback: 'Feedbacks & Suporte',
};

const capitalized = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

/** "1 selecionada", "N selecionadas". */
export function selectedCountText(count: number): string {
  return `${count} ${count === 1 ? 'selecionada' : 'selecionadas'}`;
}

export function actionName(action: string): string {
  return actionNames[action.toLowerCase()] ?? capitalized(action.replace(/_/g, ' '));
}

export function moduleName(key: string): string {
  return moduleNames[key.toLowerCase()] ?? capitalized(key.replace(/[_.]/g, ' '));
}

export interface PermissionGroup {
  key: string;
  name: string;
  permissions: Permission[];
}

export function groupKey(p: Permission): string {
  return (p.resource || p.name.split('.')[0] || 'outros').toLowerCase();
}

/** The catalogue by module, sorted by key; each group keeps the catalogue order. */
export function permissionGroups(catalogue: readonly Permission[]): PermissionGroup[] {
  const groups = new Map<string, Permission[]>();
  for (const p of catalogue) {
    const key = groupKey(p);
    const list = groups.get(key);
    if (list) list.push(p);
    else groups.set(key, [p]);
  }
  return [...groups.entries()]
    .sort(([a], [b]) => a.localeCompare(b))
    .map(([key, permissions]) => ({ key, name: moduleName(key), permissions }));
}

const has = (value: string, search: string) => value.toLowerCase().includes(search);

function permissionMatches(p: Permission, search: string): boolean {
  return has(actionName(p.action), search) || has(p.name, search) || has(p.description, search);
}

export function visibleGroups(
  groups: readonly PermissionGroup[],
  rawSearch: string,
): PermissionGroup[] {
  const search = rawSearch.trim().toLowerCase();
  if (!search) return [...groups];
  return groups.filter(
    (g) =>
      has(g.name, search) ||
      has(g.key, search) ||
      g.permissions.some((p) => permissionMatches(p, search)),
  );
}

export function currentGroup(
  visible: readonly PermissionGroup[],
  activeKey: string | null,
): PermissionGroup | null {
  return visible.find((g) => g.key === activeKey) ?? visible[0] ?? null;
}

export function shownPermissions(group: PermissionGroup | null, rawSearch: string): Permission[] {
  if (!group) return [];
  const search = rawSearch.trim().toLowerCase();
  if (!search) return group.permissions;
  return group.permissions.filter((p) => has(group.name, search) || permissionMatches(p, search));
}

/** "Marcar todas" adds the group's missing ids after the chosen ones; "Desmarcar todas" drops the group's ids. */
export function toggleGroup(
  chosen: readonly (number | string)[],
  group: PermissionGroup,
): (number | string)[] {
  const ids = group.permissions.map((p) => p.id);
  const all = ids.every((id) => chosen.includes(id));
  return all
    ? chosen.filter((id) => !ids.includes(id))
    : [...chosen, ...ids.filter((id) => !chosen.includes(id))];
}

export function togglePermission(
  chosen: readonly (number | string)[],
  id: number | string,
): (number | string)[] {
  return chosen.includes(id) ? chosen.filter((x) => x !== id) : [...chosen, id];
}

export function filterRoles(roles: readonly Role[], rawQuery: string): Role[] {
  const query = rawQuery.trim().toLowerCase();
  if (!query) return [...roles];
  return roles.filter((r) => has(r.name, query) || has(r.description, query) || has(r.slug, query));
}
