import {
  ControlKey,
  OrganizationControls,
  Permission,
  Role,
  RoleWriteBody,
  defaultControls,
} from './settings.models';

type Json = Record<string, unknown>;

export const isObject = (value: unknown): value is Json =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

/** A list answer: a bare array, or the array in `data` or `items`; anything else is empty. */
export function readList(answer: unknown): unknown[] {
  if (Array.isArray(answer)) return answer;
  if (!isObject(answer)) return [];
  if (Array.isArray(answer['data'])) return answer['data'];
  if (Array.isArray(answer['items'])) return answer['items'];
  return [];
}

export function normalizePermission(raw: unknown): Permission {
  const row: Json = isObject(raw) ? raw : {};
  const name = text(row['name']);
  const points = name.includes('.');
  return {
    id: (row['id'] as number | string) ?? '',
    name,
    slug: text(row['slug']),
    description: text(row['description']),
    resource: text(row['resource']) || name.split('.')[0] || 'outros',
    action: text(row['action']) || (points ? name.slice(name.lastIndexOf('.') + 1) : ''),
  };
}

export function normalizeRole(raw: unknown): Role {
  const row: Json = isObject(raw) ? raw : {};
  const permissions = Array.isArray(row['permissions'])
    ? row['permissions'].map(normalizePermission)
    : [];
  const count = row['permissions_count'];
  return {
    id: Number(row['id']),
    name: text(row['name']),
    slug: text(row['slug']),
    description: text(row['description']),
    is_system: row['is_system'] === true,
    permissions,
    permissions_count:
      typeof count === 'number' && Number.isFinite(count) ? count : permissions.length,
  };
}

/** The server counts permissions this answer does not list: saving would send none and wipe them. */
export function hasUnlistedPermissions(role: Role): boolean {
  return role.permissions_count > 0 && role.permissions.length === 0;
}

export function roleWriteBody(
  name: string,
  description: string,
  permissionIds: (number | string)[],
): RoleWriteBody {
  const trimmed = description.trim();
  return {
    name: name.trim(),
    ...(trimmed ? { description: trimmed } : {}),
    permission_ids: [...permissionIds],
  };
}

/** The controls answer over the defaults: keys that are not booleans keep their default. */
export function normalizeControls(answer: unknown): OrganizationControls {
  const source: Json = isObject(answer) ? answer : {};
  const controls = { ...defaultControls };
  for (const key of Object.keys(defaultControls) as ControlKey[]) {
    if (typeof source[key] === 'boolean') controls[key] = source[key];
  }
  return controls;
}
