import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';

import { AuthStore } from '../../session/auth-store';
import { workspaceDashboardUrl } from './dashboard-urls';

export const organizationSettingsGuard: CanActivateFn = () => {
  const store = inject(AuthStore);
  // A super administrator counts as every organization's owner.
  if (store.canAccessOrganizationSettings()) return true;
  return inject(Router).parseUrl(
    workspaceDashboardUrl(store.activeUserIndex(), store.activeOrganizationIndex()),
  );
};
