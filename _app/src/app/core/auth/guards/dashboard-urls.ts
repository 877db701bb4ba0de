import type { ActivatedRouteSnapshot } from '@angular/router';

import { workspaceBase } from '../../routing/workspace-url';

/** The active workspace's dashboard, `/u/<u>/org/<o>/dashboard`. */
export function workspaceDashboardUrl(
  userIndex: number | null,
  organizationIndex: number | null,
): string {
  return workspaceBase(userIndex, organizationIndex, 'dashboard');
}

/** The dashboard of the tree a route sits in: its parent's own segments plus `/dashboard`. */
export function parentDashboardUrl(route: ActivatedRouteSnapshot): string {
  const segments = route.parent?.url ?? [];
  if (segments.length === 0) return '/preview/dashboard';
  return '/' + segments.map((segment) => segment.path).join('/') + '/dashboard';
}
