import {
  ChangeDetectionStrategy,
  Component,
  OnInit,
  ViewEncapsulation,
  computed,
  inject,
} from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { I18nService } from '../core/i18n/i18n.service';
import {
  platformSettingsGroups,
  platformSettingsSections,
} from '../core/routing/settings-sections';
import { AuthStore } from '../core/session/auth-store';
import { PageHeaderComponent } from '../shared/components/page-header/page-header.component';
import { IconComponent } from '../shared/components/icon/icon.component';
import { ConfigurationNavigationComponent } from '../shared/module-kit/configuration-navigation.component';
import { ConsoleStore } from './console/console.store';
import { HubPanelComponent } from './settings/hub-panel.component';
import { GeneralPanelComponent } from './settings/general-panel.component';
import { NavigationPanelComponent } from './settings/navigation-panel.component';
import { EmailPanelComponent } from './settings/email-panel.component';
import { ConsoleSettingsStore } from './settings/console-settings.store';
import { NavigationMenuStore } from './settings/navigation-menu.store';
import { GovernanceLists } from './governance/governance-lists';
import { UsersPanelComponent } from './governance/users-panel.component';
import { OrganizationsPanelComponent } from './governance/organizations-panel.component';
import { FeedbacksPanelComponent } from './governance/feedbacks-panel.component';
import { ModulesPanelComponent } from './governance/modules-panel.component';
import { AuditPanelComponent } from './governance/audit-panel.component';
import { TemplatesPanelComponent } from './templates/templates-panel.component';
import { TemplateCatalogStore } from './templates/template-catalog.store';

/** The super administrators' console: one screen per section route. */
@Component({
  selector: 'app-platform-settings',
  changeDetection: ChangeDetectionStrategy.OnPush,
  // The console's shared classes (panel heads, forms, blocks) reach every panel.
  encapsulation: ViewEncapsulation.None,
  providers: [
    ConsoleStore,
    ConsoleSettingsStore,
    NavigationMenuStore,
    GovernanceLists,
    TemplateCatalogStore,
  ],
  imports: [
    PageHeaderComponent,
    IconComponent,
    ConfigurationNavigationComponent,
    HubPanelComponent,
    GeneralPanelComponent,
    NavigationPanelComponent,
    EmailPanelComponent,
    UsersPanelComponent,
    OrganizationsPanelComponent,
    FeedbacksPanelComponent,
    ModulesPanelComponent,
    AuditPanelComponent,
    TemplatesPanelComponent,
  ],
  templateUrl: './platform-settings.component.html',
  styleUrl: './platform-settings.component.css',
})
export class PlatformSettingsComponent implements OnInit {
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);
  private readonly auth = inject(AuthStore);
  private readonly i18n = inject(I18nService);
  protected readonly state = inject(ConsoleStore);
  protected readonly settings = inject(ConsoleSettingsStore);
  private readonly navigation = inject(NavigationMenuStore);
  private readonly lists = inject(GovernanceLists);
  private readonly catalog = inject(TemplateCatalogStore);

  protected readonly sections = platformSettingsSections;
  protected readonly groups = platformSettingsGroups;
  protected readonly texts = computed(() => this.i18n.app().modules.platform);
  protected readonly userName = computed(() => this.auth.user()?.name || 'Administrador local');

  private readonly reloaders: Record<string, () => void> = {
    users: () => this.lists.users.load(),
    organizations: () => this.lists.organizations.load(),
    feedbacks: () => this.lists.feedbacks.load(),
    modules: () => this.lists.modules.load(),
    audit: () => this.lists.audit.load(),
    templates: () => this.catalog.load(),
  };
  private readonly loaders: Record<string, () => void> = {
    ...this.reloaders,
    navigation: () => this.navigation.load(),
  };

  constructor() {
    this.route.data.pipe(takeUntilDestroyed()).subscribe((data) => {
      const tab = data['tab'];
      if (typeof tab === 'string' && tab) this.applyTab(tab);
    });
    this.state.onReconnect = () => this.reloaders[this.state.activeTab()]?.();
  }

  ngOnInit(): void {
    this.settings.start();
  }

  applyTab(tab: string): void {
    this.state.activeTab.set(tab);
    this.state.closeMenu();
    this.loaders[tab]?.();
  }

  setTab(id: string): void {
    const section = this.sections.find((s) => s.id === id);
    if (section) void this.router.navigateByUrl(`/platform/${section.path}`);
  }
}
