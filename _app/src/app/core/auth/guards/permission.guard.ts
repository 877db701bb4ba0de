import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';

import { AuthStore } from '../../session/auth-store';
import { parentDashboardUrl } from './dashboard-urls';

/**
 * Pages whose route data names a `permission`. Until the active organization's permissions
 * are loaded every page is let through; the page itself copes with what the API refuses.
 * An account without any organization has no permissions to wait for: they never load.
 */
export const permissionGuard: CanActivateFn = (route) => {
  const store = inject(AuthStore);
  const permission: unknown = route.data['permission'];
  if (typeof permission !== 'string' || permission === '') return true;
  const pending = !store.permissionsLoaded() && store.organizations().length > 0;
  if (pending || store.can(permission)) return true;
  return inject(Router).parseUrl(parentDashboardUrl(route));
};
