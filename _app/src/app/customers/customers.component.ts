import {
  ChangeDetectionStrategy,
  Component,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import { DecimalFieldScope } from '../shared/forms';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute } from '@angular/router';
import { DialogActionsComponent } from '../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../shared/components/dialog/dialog.component';
import { ResourceConfirmDialogComponent } from '../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { LayoutEditorComponent } from '../shared/form-layout/layout-editor.component';
import { ModuleTabsComponent } from '../shared/module-kit/module-tabs.component';
import { tabIdFromPath } from '../shared/module-kit/module-tabs';
import { CustomerCatalogComponent } from './catalog/customer-catalog.component';
import { CustomerCatalogStore } from './catalog/customer-catalog.store';
import { ReadNoticeComponent } from '../shared/edit-session';
import {
  customerCoreFields,
  customerFormLayoutKey,
  customerRequiredFieldIds,
  defaultCustomerFormLayout,
} from './customer-form-layout';
import { customerSections, defaultCustomerSection } from './customer-sections';
import { CustomerListStore } from './customer-list.store';
import { CustomerDetailComponent } from './detail/customer-detail.component';
import { CustomerFormComponent } from './form/customer-form.component';
import { CustomerRegistryComponent } from './registry/customer-registry.component';
import { CustomerTransferComponent } from './transfer/customer-transfer.component';
import { CustomerCommandComponent } from './widgets/customer-command.component';
import { CustomerCommandId } from './widgets/customer-command';
import { CustomerHealthComponent } from './widgets/customer-health.component';
import { CustomerHeroComponent } from './widgets/customer-hero.component';
import { CustomerStatsComponent } from './widgets/customer-stats.component';

const previewHints: Readonly<Record<string, string>> = {
  'core:country_code': 'Selecione uma opção...',
  'core:base_type': 'Selecione uma opção...',
  'core:status': 'Selecione uma opção...',
  'core:data_classification': 'Selecione uma opção...',
};

/** The customers module page: banner, figures, tabs and the section they select. */
@Component({
  selector: 'app-customers',
  changeDetection: ChangeDetectionStrategy.OnPush,
  providers: [DecimalFieldScope, CustomerListStore, CustomerCatalogStore],
  imports: [
    ReadNoticeComponent,
    DialogActionsComponent,
    CustomerCatalogComponent,
    CustomerCommandComponent,
    CustomerDetailComponent,
    CustomerFormComponent,
    CustomerHealthComponent,
    CustomerHeroComponent,
    CustomerRegistryComponent,
    CustomerStatsComponent,
    CustomerTransferComponent,
    DialogComponent,
    LayoutEditorComponent,
    ModuleTabsComponent,
    ResourceConfirmDialogComponent,
  ],
  templateUrl: './customers.component.html',
  styleUrl: './customers.component.css',
  host: { '(window:keydown)': 'onWindowKey($event)' },
})
export class CustomersComponent {
  protected readonly store = inject(CustomerListStore);
  private readonly catalog = inject(CustomerCatalogStore);
  private readonly registry = viewChild(CustomerRegistryComponent);

  readonly activeSection = signal(defaultCustomerSection);
  /** Tab links relative to this page (the list itself is the empty path), so any base holds. */
  readonly sections = customerSections.map((s) => ({
    ...s,
    path: s.id === 'customers' ? '' : s.path,
  }));
  readonly badge = (id: string): string | number | null =>
    id === 'customers'
      ? this.store.figures().total
      : id === 'types'
        ? this.store.typeCount()
        : id === 'tags'
          ? this.store.tagCount()
          : 'EDITAR';

  /** The banner is busy while the read behind its total runs. */
  readonly totalLoading = computed(() =>
    this.activeSection() === 'customers' ? this.store.loading() : this.store.countLoading(),
  );
  readonly layoutFields = computed(() =>
    this.store.customFields().map((f) => ({
      id: f.id ?? '',
      name: f.name ?? '',
      fieldType: f.field_type ?? null,
      isActive: f.is_active ?? null,
    })),
  );

  readonly coreFields = customerCoreFields;
  readonly requiredFieldIds = customerRequiredFieldIds;
  readonly defaultLayout = defaultCustomerFormLayout;
  readonly layoutKey = customerFormLayoutKey();
  readonly previewHints = previewHints;

  constructor() {
    const route = inject(ActivatedRoute);
    route.paramMap.pipe(takeUntilDestroyed()).subscribe((params) => {
      const section = tabIdFromPath(
        customerSections,
        params.get('section') ?? '',
        defaultCustomerSection,
      );
      this.activeSection.set(section);
      if (section === 'customers') this.store.load(1);
      else {
        this.catalog.open(customerSections.find((s) => s.id === section));
        if (!this.store.pageRead()) this.store.countCustomers();
      }
    });
  }

  /** Ctrl/Cmd+K on this page opens the customers palette, not the frame's. */
  onWindowKey(event: KeyboardEvent): void {
    if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 'k') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    this.store.commandOpen.update((open) => !open);
  }

  onCommand(id: CustomerCommandId): void {
    this.store.commandOpen.set(false);
    if (id === 'new') this.store.openCreate();
    else if (id === 'search') this.registry()?.focusSearch();
    else if (id === 'import') this.store.openImport();
    else this.store.openExport();
  }

  onLayoutSaved(): void {
    this.catalog.load();
  }
}
