import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';

import { AuthStore } from '../../session/auth-store';
import { OrganizationRouteActivator } from '../organization-route-activator';

/** Workspace URLs `u/:userIndex/org/:organizationIndex` activate the workspace they name. */
export const organizationRouteGuard: CanActivateFn = (route) => {
  if (inject(AuthStore).status() !== 'authenticated') return inject(Router).parseUrl('/auth/login');
  return inject(OrganizationRouteActivator).activate(
    route.paramMap.get('userIndex'),
    route.paramMap.get('organizationIndex'),
  );
};
