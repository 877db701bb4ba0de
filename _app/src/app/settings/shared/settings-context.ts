import { Injectable, computed, inject, signal } from '@angular/core';

import { workspaceBase } from '../../core/routing/workspace-url';
import { organizationSettingsSections } from '../../core/routing/settings-sections';
import { AuthStore } from '../../core/session/auth-store';
import { settingsRights } from './settings-rights';

/**
 * What every panel of the settings screen shares: the rights, the organization the screen
 * shows, and a check that an answer still belongs to it.
 */
@Injectable()
export class SettingsContext {
  readonly store = inject(AuthStore);

  readonly rights = computed(() => settingsRights(this.store.snapshot()));
  readonly activeOrganizationId = this.store.activeOrganizationId;
  readonly hasActiveOrganization = computed(() => !!this.store.activeOrganizationId());
  readonly loadedOrganizationId = signal<string | null>(null);

  /** The sections this user may open, in the navigation's order. */
  readonly sections = computed(() =>
    organizationSettingsSections.filter((s) => !s.permission || this.store.can(s.permission)),
  );

  /** A section's two-digit number, as the navigation shows it. */
  sectionNumber(id: string): string {
    const index = this.sections().findIndex((s) => s.id === id);
    return String(index + 1).padStart(2, '0');
  }

  readonly baseRoute = computed(() =>
    workspaceBase(this.store.activeUserIndex(), this.store.activeOrganizationIndex()),
  );

  /** True while the screen still shows this organization: answers for another one are dropped. */
  isCurrent(organizationId: string): boolean {
    return (
      this.loadedOrganizationId() === organizationId &&
      this.store.activeOrganizationId() === organizationId
    );
  }
}
