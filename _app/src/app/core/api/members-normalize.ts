import { Member, MembersPage } from './member.models';

type Json = Record<string, unknown>;

const isObject = (value: unknown): value is Json =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const isNumber = (value: unknown): value is number =>
  typeof value === 'number' && Number.isFinite(value);

function pageCount(total: number, limit: number): number {
  return limit > 0 ? Math.max(1, Math.ceil(total / limit)) : 1;
}

/** A member with its ids mirrored and the missing texts, status and roles filled. */
export function normalizeMember(raw: unknown): Member {
  const row: Json = isObject(raw) ? raw : {};
  const text = (key: string) => (row[key] == null ? '' : String(row[key]));
  return {
    ...row,
    id: (row['id'] ?? row['user_id']) as Member['id'],
    user_id: (row['user_id'] ?? row['id']) as Member['user_id'],
    first_name: text('first_name'),
    last_name: text('last_name'),
    email: text('email'),
    status: (row['status'] as string | undefined) ?? 'active',
    roles: Array.isArray(row['roles']) ? (row['roles'] as Member['roles']) : [],
  } as Member;
}

/** Reads the members answer in any of the shapes the server has used. */
export function normalizeMembersPage(answer: unknown, page: number, limit: number): MembersPage {
  let rows: unknown[] = [];
  let total = 0;
  let totalPages = 1;
  const own: Json = isObject(answer) ? answer : {};

  if (Array.isArray(answer)) {
    rows = answer;
    total = rows.length;
    totalPages = pageCount(total, limit);
  } else if (Array.isArray(own['data']) || Array.isArray(own['items'])) {
    rows = (Array.isArray(own['data']) ? own['data'] : own['items']) as unknown[];
    total = isNumber(own['total']) ? own['total'] : rows.length;
    totalPages = isNumber(own['total_pages']) ? own['total_pages'] : pageCount(total, limit);
  }

  return {
    data: rows.map(normalizeMember),
    total,
    page: isNumber(own['page']) ? own['page'] : page,
    limit: isNumber(own['limit']) ? own['limit'] : limit,
    total_pages: totalPages,
  };
}

/** The roles answer: a bare list, else its `data` list, else its `items` list, else none. */
export function readRoleList<T = unknown>(answer: unknown): T[] {
  if (Array.isArray(answer)) return answer as T[];
  if (!isObject(answer)) return [];
  if (Array.isArray(answer['data'])) return answer['data'] as T[];
  if (Array.isArray(answer['items'])) return answer['items'] as T[];
  return [];
}
