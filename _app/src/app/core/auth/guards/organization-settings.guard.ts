import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';

import { AuthStore } from '../../session/auth-store';
import { workspaceDashboardUrl } from './dashboard-urls';

export const organizationSettingsGuard: CanActivateFn = () => {
  const store = inject(AuthStore);
  if (store.user()?.isSuperAdmin === true || store.canAccessOrganizationSettings()) return true;
  return inject(Router).parseUrl(
    workspaceDashboardUrl(store.activeUserIndex(), store.activeOrganizationIndex()),
  );
};
