import { Injectable, computed, signal } from '@angular/core';

import { setOfflineUser } from '../offline/offline-owner';
import { ActiveModule, OrganizationSummary, SessionUser } from './session-models';

export type { ActiveModule, OrganizationSummary, SessionUser } from './session-models';

export type SessionStatus = 'unknown' | 'authenticated' | 'anonymous';

export interface AuthState {
  readonly status: SessionStatus;
  readonly user: SessionUser | null;
  readonly organizations: readonly OrganizationSummary[];
  readonly activeUserIndex: number;
  readonly activeOrganizationId: string | null;
  readonly activeOrganizationIndex: number | null;
  readonly permissions: readonly string[];
  readonly activeModules: readonly ActiveModule[];
  readonly permissionsLoaded: boolean;
}

export const initialAuthState: AuthState = {
  status: 'unknown',
  user: null,
  organizations: [],
  activeUserIndex: 0,
  activeOrganizationId: null,
  activeOrganizationIndex: null,
  permissions: [],
  activeModules: [],
  permissionsLoaded: false,
};

const ownerRoles = new Set(['owner', 'organization_owner', 'proprietário']);
const adminPermissions = ['organization.settings.update', 'organizations.update', 'roles.manage'];

export function activeOrganizationOf(state: AuthState): OrganizationSummary | null {
  const index = state.activeOrganizationIndex;
  if (index === null || !Number.isInteger(index) || index < 0) return null;
  return state.organizations[index] ?? null;
}

function roleOf(organization: OrganizationSummary | null): string {
  return typeof organization?.role === 'string' ? organization.role.toLowerCase() : '';
}

/** Whether the user may do any of `codes` (exact, case-sensitive); a super administrator may do all. */
export function mayDo(state: Pick<AuthState, 'user' | 'permissions'>, ...codes: string[]): boolean {
  return (
    state.user?.isSuperAdmin === true || codes.some((code) => state.permissions.includes(code))
  );
}

export function isOrganizationOwner(state: AuthState): boolean {
  if (state.user?.isSuperAdmin === true) return true;
  const organization = activeOrganizationOf(state);
  if (!organization) return false;
  if (organization.isOwner === true) return true;
  return ownerRoles.has(roleOf(organization));
}

export function isOrganizationAdmin(state: AuthState): boolean {
  if (isOrganizationOwner(state)) return true;
  if (roleOf(activeOrganizationOf(state)).includes('admin')) return true;
  return mayDo(state, ...adminPermissions);
}

/** API lists arrive as they are; anything that is not a list counts as an empty one. */
function listOf<T>(value: unknown): T[] {
  return Array.isArray(value) ? [...value] : [];
}

/**
 * Who is signed in, the account's organizations, the active one and its permissions.
 * Every write replaces the whole state record, so readers never see half a change.
 */
@Injectable({ providedIn: 'root' })
export class AuthStore {
  private readonly state = signal<AuthState>(initialAuthState);

  readonly snapshot = this.state.asReadonly();
  readonly status = computed(() => this.state().status);
  readonly user = computed(() => this.state().user);
  readonly organizations = computed(() => this.state().organizations);
  readonly activeUserIndex = computed(() => this.state().activeUserIndex ?? 0);
  readonly activeOrganizationId = computed(() => this.state().activeOrganizationId);
  readonly activeOrganizationIndex = computed(() => this.state().activeOrganizationIndex);
  readonly permissions = computed(() => this.state().permissions);
  readonly activeModules = computed(() => this.state().activeModules);
  readonly permissionsLoaded = computed(() => this.state().permissionsLoaded);

  readonly activeOrganization = computed(() => activeOrganizationOf(this.state()));
  readonly isOrganizationOwner = computed(() => isOrganizationOwner(this.state()));
  readonly isOrganizationAdmin = computed(() => isOrganizationAdmin(this.state()));
  readonly canAccessOrganizationSettings = computed(
    () => this.isOrganizationOwner() || this.isOrganizationAdmin(),
  );

  /** Whether the user may do any of `codes`; see `mayDo`. */
  can(...codes: string[]): boolean {
    return mayDo(this.state(), ...codes);
  }

  setAuthenticated(
    user: SessionUser,
    organizations: readonly OrganizationSummary[],
    userIndex = 0,
  ): void {
    setOfflineUser(user.id);
    this.state.update((s) => ({
      ...s,
      status: 'authenticated',
      user,
      organizations: listOf<OrganizationSummary>(organizations),
      activeUserIndex: userIndex,
    }));
  }

  setUnauthenticated(): void {
    setOfflineUser(null);
    this.state.set({ ...initialAuthState, status: 'anonymous', permissionsLoaded: true });
  }

  setActiveUserIndex(index: number): void {
    this.state.update((s) => ({ ...s, activeUserIndex: index }));
  }

  setActiveOrganization(index: number | null, id: string | null): void {
    this.state.update((s) => ({
      ...s,
      activeOrganizationIndex: index,
      activeOrganizationId: id,
      permissions: [],
      activeModules: [],
      permissionsLoaded: false,
    }));
  }

  setPermissionsAndModules(permissions: readonly string[], modules: readonly ActiveModule[]): void {
    this.state.update((s) => ({
      ...s,
      permissions: listOf<unknown>(permissions).filter((p): p is string => typeof p === 'string'),
      activeModules: listOf<ActiveModule>(modules),
      permissionsLoaded: true,
    }));
  }

  updateOrganization(id: string, patch: Partial<OrganizationSummary>): void {
    this.state.update((s) => ({
      ...s,
      organizations: s.organizations.map((o) => (o.id === String(id) ? { ...o, ...patch } : o)),
    }));
  }

  addOrganization(added: OrganizationSummary, activate = true): void {
    const organization = { ...added, id: String(added.id) };
    this.state.update((s) => {
      const existing = s.organizations.findIndex((o) => o.id === organization.id);
      const organizations =
        existing >= 0
          ? s.organizations.map((o, i) => (i === existing ? { ...o, ...organization } : o))
          : [...s.organizations, organization];
      if (!activate) return { ...s, organizations };
      return {
        ...s,
        organizations,
        activeOrganizationId: organization.id,
        activeOrganizationIndex: existing >= 0 ? existing : organizations.length - 1,
        permissions: [],
        activeModules: [],
        permissionsLoaded: false,
      };
    });
  }

  updateUserAvatar(url: string | null | undefined): void {
    this.state.update((s) => {
      if (!s.user) return s;
      const { avatarUrl: _previous, ...rest } = s.user;
      return { ...s, user: url ? { ...rest, avatarUrl: url } : rest };
    });
  }
}
