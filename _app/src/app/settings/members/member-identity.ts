import { Member, MemberRole } from '../../core/api/member.models';
import { SessionUser } from '../../core/session/auth-store';

/** A member's text as shown: only trimmed text; `undefined` and `null` written as words are empty too. */
export function cleanMemberText(value: unknown): string {
  if (typeof value !== 'string') return '';
  const text = value.trim();
  return text === 'undefined' || text === 'null' ? '' : text;
}

/** A member as this screen shows it: texts cleaned, status and roles filled. */
export function cleanMember(member: Member): Member {
  const lastName = cleanMemberText(member.last_name);
  const avatar = cleanMemberText(member.avatar_url);
  const cleaned: Member = {
    ...member,
    first_name: cleanMemberText(member.first_name),
    last_name: lastName,
    email: cleanMemberText(member.email),
    avatar_url: avatar || null,
    status: cleanMemberText(member.status) || 'active',
    is_owner: member.is_owner === true,
    roles: Array.isArray(member.roles) ? member.roles : [],
  };
  if (!lastName) delete (cleaned as Partial<Member>).last_name;
  return cleaned;
}

export function memberDisplayName(m: Member): string {
  const name = `${m.first_name ?? ''} ${m.last_name ?? ''}`.trim();
  return name || m.email || `Membro #${m.user_id}`;
}

export function memberInitials(m: Member): string {
  const first = m.first_name ?? '';
  const last = m.last_name ?? '';
  let initials: string;
  if (first && last) initials = Array.from(first)[0] + Array.from(last)[0];
  else if (first) initials = Array.from(first).slice(0, 2).join('');
  else if (m.email) initials = Array.from(m.email).slice(0, 2).join('');
  else initials = 'MB';
  return initials.toUpperCase();
}

export function isMe(m: Member, user: SessionUser | null): boolean {
  if (!user) return false;
  const id = Number(user.id);
  if (Number.isFinite(id) && id === Number(m.user_id)) return true;
  return !!m.email && !!user.email && m.email === user.email;
}

const lower = (value: unknown) => (typeof value === 'string' ? value.toLowerCase() : '');

/** A role that makes its holder the owner; owners are not shown as a plain role pill. */
export function isOwnerRole(role: MemberRole): boolean {
  const slug = lower(role.slug);
  return slug === 'owner' || slug === 'organization_owner' || role.name === 'Proprietário';
}

/**
 * The role pills of a member: owner roles left out, a role given only by its id named from the
 * loaded role list, and one still without a name not shown.
 */
export function shownMemberRoles(
  roles: readonly MemberRole[],
  known: readonly { id: number | string; name?: string; slug?: string }[],
): MemberRole[] {
  return roles
    .map((role) => {
      if (role.name) return role;
      const id = String(role.role_id ?? role.id ?? '');
      const found = known.find((k) => String(k.id) === id);
      return found ? { ...role, name: found.name, slug: role.slug ?? found.slug } : role;
    })
    .filter((role) => !!role.name && !isOwnerRole(role));
}

export function isOwner(m: Member): boolean {
  if (m.is_owner === true) return true;
  return m.roles.some((r) => {
    const slug = lower(r.slug);
    const name = lower(r.name);
    return (
      slug === 'organization_owner' ||
      slug === 'owner' ||
      name === 'owner' ||
      name === 'proprietário'
    );
  });
}

export function isAdminRole(role: MemberRole): boolean {
  return lower(role.slug).includes('admin') || lower(role.name).includes('admin');
}

export function isAdministrator(m: Member): boolean {
  if (m.is_owner === true) return true;
  return m.roles.some((r) => {
    const slug = lower(r.slug);
    const name = lower(r.name);
    return (
      slug.includes('admin') ||
      slug.includes('owner') ||
      ['admin', 'proprietário', 'owner'].some((word) => name.includes(word))
    );
  });
}

export function isActive(m: Member): boolean {
  return lower(m.status || 'active') === 'active';
}

/** The numeric ids of the roles a member holds (`id`, else `role_id`). */
export function heldRoleIds(m: Member): number[] {
  const ids: number[] = [];
  for (const role of m.roles) {
    const raw = role.id ?? role.role_id;
    const id =
      typeof raw === 'number'
        ? raw
        : typeof raw === 'string' && raw.trim() !== ''
          ? Number(raw)
          : NaN;
    if (Number.isFinite(id) && !ids.includes(id)) ids.push(id);
  }
  return ids;
}

/** What a roles change sends: the chosen ids not held are added, the held ids not chosen removed. */
export function roleDifference(
  held: readonly number[],
  chosen: readonly number[],
): { add: number[]; remove: number[] } {
  return {
    add: chosen.filter((id) => !held.includes(id)),
    remove: held.filter((id) => !chosen.includes(id)),
  };
}
