import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  inject,
  signal,
  untracked,
} from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';

import { inPreview } from '../core/routing/workspace-url';
import { I18nService } from '../core/i18n/i18n.service';
import { organizationSettingsGroups } from '../core/routing/settings-sections';
import { IconComponent } from '../shared/components/icon/icon.component';
import { PageHeaderComponent } from '../shared/components/page-header/page-header.component';
import { ConfigurationNavigationComponent } from '../shared/module-kit/configuration-navigation.component';
import { OrgLogoComponent } from '../shared/components/org-logo/org-logo.component';
import { AuditPanelComponent } from './audit/audit-panel.component';
import { AuditStore } from './audit/audit.store';
import { ControlsStore } from './controls/controls.store';
import { PreferencesPanelComponent } from './controls/preferences-panel.component';
import { SecurityPanelComponent } from './controls/security-panel.component';
import { GeneralPanelComponent } from './general/general-panel.component';
import { GeneralStore } from './general/general.store';
import { MembersPanelComponent } from './members/members-panel.component';
import { MembersStore } from './members/members.store';
import { ModulesPanelComponent } from './modules/modules-panel.component';
import { ModulesStore } from './modules/modules.store';
import { RolesPanelComponent } from './roles/roles-panel.component';
import { RolesStore } from './roles/roles.store';
import { SettingsContext } from './shared/settings-context';
import { StoragePanelComponent } from './storage/storage-panel.component';
import { StorageStore } from './storage/storage.store';

/** The organization settings screen: one panel per section, over state the screen provides. */
@Component({
  selector: 'app-settings',
  changeDetection: ChangeDetectionStrategy.OnPush,
  providers: [
    SettingsContext,
    GeneralStore,
    MembersStore,
    RolesStore,
    ModulesStore,
    ControlsStore,
    AuditStore,
    StorageStore,
  ],
  imports: [
    PageHeaderComponent,
    ConfigurationNavigationComponent,
    IconComponent,
    OrgLogoComponent,
    GeneralPanelComponent,
    MembersPanelComponent,
    RolesPanelComponent,
    ModulesPanelComponent,
    SecurityPanelComponent,
    PreferencesPanelComponent,
    AuditPanelComponent,
    StoragePanelComponent,
  ],
  templateUrl: './settings.component.html',
  styleUrl: './settings.component.css',
})
export class SettingsComponent {
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);
  private readonly i18n = inject(I18nService);
  protected readonly ctx = inject(SettingsContext);
  protected readonly general = inject(GeneralStore);
  private readonly members = inject(MembersStore);
  private readonly roles = inject(RolesStore);
  private readonly modules = inject(ModulesStore);
  private readonly controls = inject(ControlsStore);
  private readonly audit = inject(AuditStore);
  private readonly storage = inject(StorageStore);

  readonly activeTab = signal<string>(this.tabOf(this.route.snapshot.data));
  readonly baseRoute = this.ctx.baseRoute;

  protected readonly texts = computed(() => this.i18n.app().modules.settings);
  protected readonly groups = organizationSettingsGroups;
  protected readonly sections = this.ctx.sections;
  protected readonly statusDetail = computed(() => {
    const { done, total } = this.general.completion();
    return `${done} de ${total} etapas concluídas`;
  });

  constructor() {
    this.route.data.pipe(takeUntilDestroyed()).subscribe((data) => {
      const tab = data['tab'];
      if (typeof tab === 'string' && tab !== '' && tab !== this.activeTab()) {
        this.activeTab.set(tab);
        this.triggerTabLoad(tab);
      }
    });
    this.audit.onBackOnline = () => {
      if (this.activeTab() === 'audit') this.audit.load();
    };
    // Start-up and every change of the active organization: each load sent once.
    effect(() => {
      const organizationId = this.ctx.activeOrganizationId();
      untracked(() => this.follow(organizationId));
    });
  }

  /** The route change brings the section in (the screen is kept across section routes). */
  setTab(id: string): void {
    if (id === this.activeTab()) return;
    const base = inPreview(this.router.url) ? '/preview' : this.baseRoute();
    void this.router.navigateByUrl(`${base}/settings/${id}`);
  }

  triggerTabLoad(id: string): void {
    if (!this.ctx.hasActiveOrganization()) return;
    switch (id) {
      case 'members':
        if (this.members.members().length === 0) this.members.fetchMembersAndRoles();
        break;
      case 'roles':
        if (this.roles.rolesList().length === 0) this.roles.fetchRolesAndPermissions();
        break;
      case 'modules':
        this.modules.load();
        break;
      case 'audit':
        this.audit.load();
        break;
    }
  }

  private follow(organizationId: string | null): void {
    if (!organizationId) {
      this.ctx.loadedOrganizationId.set(null);
      this.general.clear();
      this.dropOrganizationData();
      this.controls.load();
      return;
    }
    if (organizationId === this.ctx.loadedOrganizationId()) return;
    this.ctx.loadedOrganizationId.set(organizationId);
    // Another organization's lists must not stay on screen or block its own loads.
    this.dropOrganizationData();
    this.general.load();
    this.controls.load();
    this.storage.load();
    this.triggerTabLoad(this.activeTab());
  }

  private dropOrganizationData(): void {
    this.members.reset();
    this.roles.reset();
    this.modules.reset();
    this.audit.reset();
    this.storage.reset();
  }

  private tabOf(data: Record<string, unknown>): string {
    const tab = data['tab'];
    return typeof tab === 'string' && tab !== '' ? tab : 'general';
  }
}
