import { Observable, catchError, firstValueFrom, of } from 'rxjs';

import { AuthApiService } from '../../core/auth/auth-api.service';
import { AuthStore } from '../../core/session/auth-store';

function listOrEmpty<T>(source: Observable<T[]>): Promise<T[]> {
  return firstValueFrom(source.pipe(catchError(() => of([] as T[])))).then((list) =>
    Array.isArray(list) ? list : [],
  );
}

/**
 * Loads the active organization's permissions and modules (a failed list is empty).
 * Answers that arrive after the user moved to another organization are dropped, so they
 * never grant one organization's permissions to another. True when they were applied.
 */
export async function loadWorkspaceAccess(store: AuthStore, api: AuthApiService): Promise<boolean> {
  const organizationId = store.activeOrganizationId();
  const [permissions, modules] = await Promise.all([
    listOrEmpty(api.getPermissions()),
    listOrEmpty(api.getActiveModules()),
  ]);
  if (store.activeOrganizationId() !== organizationId) return false;
  store.setPermissionsAndModules(permissions, modules);
  return true;
}
