import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';

import { AuthStore } from '../../session/auth-store';
import { parentDashboardUrl } from './dashboard-urls';

export const superAdminGuard: CanActivateFn = (route) => {
  const store = inject(AuthStore);
  const router = inject(Router);
  if (store.status() !== 'authenticated') return router.parseUrl('/auth/login');
  if (store.user()?.isSuperAdmin === true) return true;
  return router.parseUrl(parentDashboardUrl(route));
};
