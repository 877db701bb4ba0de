import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';

import { AuthStore } from '../../session/auth-store';
import { workspaceDashboardUrl } from './dashboard-urls';

/** Sign-in pages are for visitors: a signed-in user goes to the active workspace. */
export const guestGuard: CanActivateFn = () => {
  const store = inject(AuthStore);
  if (store.status() !== 'authenticated') return true;
  return inject(Router).parseUrl(
    workspaceDashboardUrl(store.activeUserIndex(), store.activeOrganizationIndex()),
  );
};
