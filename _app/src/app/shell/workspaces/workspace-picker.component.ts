import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  inject,
  input,
  signal,
} from '@angular/core';
import { Router } from '@angular/router';

import { workspaceBase } from '../../core/routing/workspace-url';
import { AuthApiService } from '../../core/auth/auth-api.service';
import { AuthStore } from '../../core/session/auth-store';
import {
  onOrganizationUpdated,
  openCreateOrganizationEvent,
  readOrganizationProfile,
} from '../../core/session/organization-profile';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { CreateOrganizationModalComponent } from './create-organization-modal.component';
import { OrgLogoComponent } from '../../shared/components/org-logo/org-logo.component';
import { loadWorkspaceAccess } from '../../core/session/workspace-access';
import {
  EventLogo,
  WorkspaceEntry,
  activeWorkspaceEntry,
  workspaceEntries,
} from './workspace-entries';

const cachedLogo = (id: string) => readOrganizationProfile(id)?.orgLogoUrl;

/** The active organization at the top of the sidebar, with search, switching and creation. */
@Component({
  selector: 'app-workspace-picker',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, OrgLogoComponent, CreateOrganizationModalComponent],
  templateUrl: './workspace-picker.component.html',
  styleUrls: ['../popover-look.css', './workspace-picker.component.css'],
  host: { '[class.collapsed]': 'collapsed()' },
})
export class WorkspacePickerComponent {
  readonly collapsed = input(false);

  private readonly store = inject(AuthStore);
  private readonly authApi = inject(AuthApiService);
  private readonly router = inject(Router);

  protected readonly isOpen = signal(false);
  protected readonly searchQuery = signal('');
  protected readonly localLogo = signal<EventLogo>(undefined);
  protected readonly isCreateModalOpen = signal(false);

  protected readonly active = computed(() =>
    activeWorkspaceEntry(
      this.store.activeOrganization(),
      this.store.activeOrganizationIndex(),
      this.localLogo(),
      cachedLogo,
    ),
  );

  protected readonly entries = computed(() => {
    const active = this.store.activeOrganization();
    return workspaceEntries(
      this.store.organizations(),
      active ? active.name : null,
      active ? this.store.activeOrganizationIndex() : null,
      this.localLogo(),
      cachedLogo,
      this.searchQuery(),
    );
  });

  constructor() {
    const stopProfile = onOrganizationUpdated((profile) => {
      if ('orgLogoUrl' in profile) this.localLogo.set(profile.orgLogoUrl ?? null);
    });
    const openCreate = () => this.openCreate();
    window.addEventListener(openCreateOrganizationEvent, openCreate);
    inject(DestroyRef).onDestroy(() => {
      stopProfile();
      window.removeEventListener(openCreateOrganizationEvent, openCreate);
    });
  }

  protected toggle(): void {
    this.isOpen.update((open) => !open);
  }

  protected close(): void {
    this.isOpen.set(false);
  }

  protected async choose(entry: WorkspaceEntry): Promise<void> {
    const organization = this.store.organizations()[entry.index];
    if (!organization) return;
    const userIndex = this.store.activeUserIndex();
    this.store.setActiveOrganization(entry.index, organization.id);
    // An event logo belongs to the organization that was active when it arrived.
    this.localLogo.set(undefined);
    this.isOpen.set(false);
    // A newer choice made meanwhile wins: this one neither applies its answers nor navigates.
    if (await loadWorkspaceAccess(this.store, this.authApi)) {
      await this.router.navigateByUrl(workspaceBase(userIndex, entry.index, 'dashboard'));
    }
  }

  protected openCreate(): void {
    this.isOpen.set(false);
    this.isCreateModalOpen.set(true);
  }
}
