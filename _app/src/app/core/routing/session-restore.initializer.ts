import { firstValueFrom } from 'rxjs';

import { AuthApiService } from '../auth/auth-api.service';
import { toSessionUser } from '../auth/session-user';
import { AuthStore } from '../session/auth-store';
import { readOrganizationProfile } from '../session/organization-profile';
import { listOrEmpty, loadWorkspaceAccess } from '../session/workspace-access';
import { AuthUser, OrganizationSummary, SessionUser } from '../session/session-models';
import { pageStorage } from '../storage/page-storage';
import { userAvatarKeyPrefix } from '../session/user-avatar-key';

type SessionApi = Pick<
  AuthApiService,
  'getMe' | 'getOrganizations' | 'getPermissions' | 'getActiveModules' | 'updateCurrentProfile'
>;

function hasId(user: unknown): user is AuthUser {
  if (typeof user !== 'object' || user === null) return false;
  const id = (user as AuthUser).id;
  return (typeof id === 'number' && Number.isFinite(id)) || (typeof id === 'string' && id !== '');
}

/** The organization with the names and logo this device saved for it, where it saved any. */
export function withCachedProfile(
  organization: OrganizationSummary,
  storage: Storage | null,
): OrganizationSummary {
  const profile = readOrganizationProfile(organization.id, storage);
  if (!profile) return organization;
  const merged = { ...organization };
  if (typeof profile.orgName === 'string' && profile.orgName !== '') merged.name = profile.orgName;
  if (typeof profile.orgLogoUrl === 'string' && profile.orgLogoUrl !== '')
    merged.logoUrl = profile.orgLogoUrl;
  return merged;
}

function savedAvatar(userId: SessionUser['id'], storage: Storage | null): string | null {
  try {
    return storage?.getItem(userAvatarKeyPrefix + String(userId)) || null;
  } catch {
    return null;
  }
}

/**
 * Restores the session before the first route resolves. It never fails: every path ends
 * anonymous, or authenticated with or without organizations, and the guards take over.
 */
export async function sessionRestoreInitializer(
  api: SessionApi,
  store: AuthStore,
  storage: Storage | null = pageStorage(),
): Promise<void> {
  let me: unknown;
  try {
    me = await firstValueFrom(api.getMe());
  } catch {
    store.setUnauthenticated();
    return;
  }
  if (!hasId(me)) {
    store.setUnauthenticated();
    return;
  }

  let user: SessionUser;
  try {
    user = toSessionUser(me);
  } catch {
    store.setUnauthenticated();
    return;
  }

  try {
    const organizations = (await listOrEmpty(api.getOrganizations())).map((o) =>
      withCachedProfile(o, storage),
    );

    const avatar = savedAvatar(user.id, storage);
    if (avatar && !user.avatarUrl) {
      user = { ...user, avatarUrl: avatar };
      // The server gets the names as it sent them, not as the page title-cases them.
      api
        .updateCurrentProfile({
          first_name: me.first_name ?? '',
          last_name: me.last_name ?? '',
          avatar_url: avatar,
        })
        .subscribe({ error: () => undefined });
    }

    store.setAuthenticated(user, organizations, 0);
    const first = organizations[0];
    if (first) store.setActiveOrganization(0, first.id);
    else store.setActiveOrganization(null, null);

    await loadWorkspaceAccess(store, api);
  } catch {
    store.setAuthenticated(user, []);
    store.setActiveOrganization(null, null);
  }
}
