import { Injectable, inject } from '@angular/core';
import { Router, UrlTree } from '@angular/router';

import { workspaceBase } from '../routing/workspace-url';
import { AuthStore } from '../session/auth-store';
import { loadWorkspaceAccess } from '../session/workspace-access';
import { AuthApiService } from './auth-api.service';

/** Leading integer of a URL index, as integer parsing reads it; anything else gives 0. */
export function safeIndex(text: string | null | undefined): number {
  if (text === null || text === undefined) return 0;
  const value = Number.parseInt(text, 10);
  return Number.isSafeInteger(value) && value >= 0 ? value : 0;
}

export interface WorkspaceResolution {
  userIndex: number;
  organizationIndex: number;
  /** The canonical dashboard when the URL's indices are not written as they should be. */
  redirect: string | null;
}

/** Which workspace a `u/<U>/org/<O>` URL means for a session with that many organizations. */
export function resolveWorkspace(
  userText: string | null | undefined,
  organizationText: string | null | undefined,
  organizationCount: number,
): WorkspaceResolution {
  const userIndex = safeIndex(userText);
  const requested = safeIndex(organizationText);
  const organizationIndex = organizationCount > 0 ? Math.min(requested, organizationCount - 1) : 0;
  const canonical =
    userText === String(userIndex) && organizationText === String(organizationIndex);
  return {
    userIndex,
    organizationIndex,
    redirect: canonical ? null : workspaceBase(userIndex, organizationIndex, 'dashboard'),
  };
}

/**
 * Makes the workspace named by the URL the active one, or sends the URL to its canonical form.
 * A reload, bookmark or back and forward that lands on another organization than the active
 * one loads that organization's permissions and modules before the route goes on, so the
 * permission guard and the menu judge it by its own rights.
 */
@Injectable({ providedIn: 'root' })
export class OrganizationRouteActivator {
  private readonly store = inject(AuthStore);
  private readonly router = inject(Router);
  private readonly api = inject(AuthApiService);

  safeIndex(text: string | null | undefined): number {
    return safeIndex(text);
  }

  activate(
    userText: string | null | undefined,
    organizationText: string | null | undefined,
  ): true | UrlTree | Promise<true> {
    const organizations = this.store.organizations();
    const target = resolveWorkspace(userText, organizationText, organizations.length);
    if (target.redirect) return this.router.parseUrl(target.redirect);

    if (this.store.activeUserIndex() !== target.userIndex) {
      this.store.setActiveUserIndex(target.userIndex);
    }
    const organization = organizations[target.organizationIndex];
    if (
      organization &&
      (this.store.activeOrganizationIndex() !== target.organizationIndex ||
        this.store.activeOrganizationId() !== organization.id)
    ) {
      this.store.setActiveOrganization(target.organizationIndex, organization.id);
      return loadWorkspaceAccess(this.store, this.api).then(() => true);
    }
    return true;
  }
}
