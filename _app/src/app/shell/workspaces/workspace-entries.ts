import { OrganizationSummary } from '../../core/session/session-models';

export interface WorkspaceEntry {
  id: string;
  name: string;
  badge: string;
  scope: string;
  logoUrl: string | null;
  initials: string;
  /** Position in the session's full list (kept when the list is filtered). */
  index: number;
  active: boolean;
}

/** The last logo received by event: `undefined` until one arrives (null is a removed logo). */
export type EventLogo = string | null | undefined;

function initialsOf(name: string): string {
  return name ? name.slice(0, 2).toUpperCase() : 'QV';
}

function logoOf(
  organization: OrganizationSummary,
  eventLogo: EventLogo,
  cachedLogo: (id: string) => string | null | undefined,
): string | null {
  if (eventLogo !== undefined) return eventLogo;
  return organization.logoUrl || cachedLogo(organization.id) || null;
}

export const noWorkspaceEntry: WorkspaceEntry = {
  id: '',
  name: 'Sem organização',
  badge: '',
  scope: 'Crie sua primeira organização',
  logoUrl: null,
  initials: '+',
  index: -1,
  active: false,
};

/** What the picker's trigger shows for the active organization. */
export function activeWorkspaceEntry(
  organization: OrganizationSummary | null,
  index: number | null,
  eventLogo: EventLogo,
  cachedLogo: (id: string) => string | null | undefined,
): WorkspaceEntry {
  if (!organization || index === null) return noWorkspaceEntry;
  const id = organization.id ?? '';
  return {
    id,
    name: organization.name,
    badge: organization.role || '',
    scope: id ? 'ORG · ' + id.slice(0, 8) : 'Escopo padrão',
    logoUrl: logoOf(organization, eventLogo, cachedLogo),
    initials: initialsOf(organization.name),
    index,
    active: true,
  };
}

/** The menu's entries, in session order, filtered by the search text. */
export function workspaceEntries(
  organizations: readonly OrganizationSummary[],
  activeName: string | null,
  activeIndex: number | null,
  eventLogo: EventLogo,
  cachedLogo: (id: string) => string | null | undefined,
  search: string,
): WorkspaceEntry[] {
  const query = search.trim().toLowerCase();
  return organizations
    .map((organization, index) => ({
      id: organization.id,
      name: organization.name,
      badge: organization.role || (index === 0 ? 'FUNDADOR' : 'MEMBRO'),
      scope: 'ORGANIZAÇÃO · #' + index,
      logoUrl: logoOf(organization, index === activeIndex ? eventLogo : undefined, cachedLogo),
      initials: initialsOf(organization.name),
      index,
      active: activeName !== null && organization.name === activeName,
    }))
    .filter(
      (entry) =>
        !query ||
        entry.name.toLowerCase().includes(query) ||
        entry.scope.toLowerCase().includes(query),
    );
}
