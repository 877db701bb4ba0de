import { Observable, firstValueFrom } from 'rxjs';

import type { AuthApiService } from '../auth/auth-api.service';
import type { AuthStore } from './auth-store';

export type WorkspaceAccessApi = Pick<AuthApiService, 'getPermissions' | 'getActiveModules'>;

/** The answer when it is a list; a failed or malformed answer counts as an empty one. */
export async function listOrEmpty<T>(source: Observable<T[]>): Promise<T[]> {
  try {
    const value: unknown = await firstValueFrom(source);
    return Array.isArray(value) ? (value as T[]) : [];
  } catch {
    return [];
  }
}

const latestLoad = new WeakMap<AuthStore, number>();

/**
 * Loads the active organization's permissions and active modules into the store. Only the
 * newest load applies its answers, and only while its organization is still the active one,
 * so a late answer never grants one organization's permissions to another. True when applied.
 */
export async function loadWorkspaceAccess(
  store: AuthStore,
  api: WorkspaceAccessApi,
): Promise<boolean> {
  const load = (latestLoad.get(store) ?? 0) + 1;
  latestLoad.set(store, load);
  const organizationId = store.activeOrganizationId();
  const [permissions, modules] = await Promise.all([
    listOrEmpty(api.getPermissions()),
    listOrEmpty(api.getActiveModules()),
  ]);
  if (latestLoad.get(store) !== load || store.activeOrganizationId() !== organizationId) {
    return false;
  }
  store.setPermissionsAndModules(permissions, modules);
  return true;
}
