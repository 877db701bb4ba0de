import '../../../i18n/modules/products.copy';
import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  inject,
  signal,
  untracked,
} from '@angular/core';
import { CatalogBulkAction, CatalogItem } from '../../core/api/catalog.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { OnlineStatus } from '../../core/offline/online-status';
import { SyncService } from '../../core/offline/sync.service';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { formatBRL, formatDateTime } from '../../shared/format';
import {
  ColumnPreference,
  RegistryBulkBarComponent,
  RegistryColumnsMenuComponent,
  RegistryFiltersMenuComponent,
  RegistryMenus,
  RegistryRefreshDirective,
  RegistryRowActionsComponent,
  RegistrySelectAllComponent,
  RegistrySelectRowComponent,
  RegistrySortMenuComponent,
  RegistryTableComponent,
  RegistryToolbarComponent,
  activeFilterCount,
  registrySyncBadge,
  sortChoices,
  sortLabel,
} from '../../shared/registry';
import { isLowStock } from '../catalog-rules';
import {
  CATALOG_COLUMNS,
  CATALOG_COLUMN_LABELS,
  CATALOG_SORTS,
  STATUS_LABEL_KEYS,
  bulkActionsFor,
  catalogColumnOptions,
  itemCode,
  statusTone,
} from './catalog-registry';
import { ProductListStore } from '../products/product-list.store';

export interface CatalogRegistryFilters {
  status: string;
  categoryId: number | null;
  lowStock: boolean;
}

const BULK_LABELS: Readonly<Record<CatalogBulkAction, string>> = {
  activate: 'registry.bulkActivate',
  inactivate: 'registry.bulkInactivate',
  archive: 'registry.bulkArchive',
  restore: 'registry.bulkRestore',
};

/** The catalog table with its toolbar and pager, over the page's list store. */
@Component({
  selector: 'app-catalog-registry',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    IconComponent,
    RegistryTableComponent,
    RegistryBulkBarComponent,
    RegistryRefreshDirective,
    RegistryRowActionsComponent,
    RegistryToolbarComponent,
    RegistryColumnsMenuComponent,
    RegistrySortMenuComponent,
    RegistryFiltersMenuComponent,
    RegistrySelectAllComponent,
    RegistrySelectRowComponent,
  ],
  host: { '(document:click)': 'menus.closeOutside($event.target)' },
  templateUrl: './catalog-registry.component.html',
  styleUrls: ['../../shared/registry/registry-frame.css', './catalog-registry.component.css'],
})
export class CatalogRegistryComponent {
  protected readonly store = inject(ProductListStore);
  protected readonly items = this.store.items;
  protected readonly categories = this.store.categories;
  protected readonly suppliers = this.store.suppliers;
  protected readonly kind = this.store.kind;
  /** A failed load keeps the items read before; the table shows the failure over them. */
  protected readonly list = this.store.listPage;
  protected readonly canCreate = this.store.canCreate;
  protected readonly canUpdate = this.store.canUpdate;
  protected readonly canImport = computed(() => this.store.canCreate() && this.store.canUpdate());
  protected readonly canDelete = this.store.canDelete;
  protected readonly selection = this.store.selection;

  protected readonly t = inject(I18nService).copy('products');
  private readonly sync = inject(SyncService);
  private readonly online = inject(OnlineStatus).online;

  protected readonly columns = new ColumnPreference(catalogColumnOptions('product'));
  protected readonly menus = new RegistryMenus();
  protected readonly allColumns = CATALOG_COLUMNS;
  protected readonly columnLabels = CATALOG_COLUMN_LABELS;
  protected readonly columnMenuOptions = computed(() =>
    this.allColumns.map((key) => ({ key, label: this.t(this.columnLabels[key]) })),
  );
  protected readonly statusLabels = STATUS_LABEL_KEYS;
  protected readonly bulkLabels = BULK_LABELS;
  protected readonly brl = formatBRL;
  protected readonly dateTime = formatDateTime;
  protected readonly code = itemCode;
  protected readonly tone = statusTone;

  protected readonly search = signal('');
  protected readonly sort = signal('-updated_at');
  protected readonly filters = signal<CatalogRegistryFilters>({
    status: '',
    categoryId: null,
    lowStock: false,
  });
  protected readonly filterCount = computed(() => {
    const f = this.filters();
    return activeFilterCount([f.status, f.categoryId, f.lowStock]);
  });

  protected readonly selectedItems = computed(() => {
    const ids = new Set(this.selection.ids());
    return this.items().filter((i) => i.id !== undefined && ids.has(i.id));
  });
  protected readonly bulkActions = computed(() => bulkActionsFor(this.selectedItems()));

  protected readonly sortOptions = computed(() =>
    sortChoices(
      CATALOG_SORTS.map((s) => ({ key: s.key, label: this.t(s.labelKey) })),
      this.t('registry.sortAscending'),
      this.t('registry.sortDescending'),
    ),
  );
  protected readonly sortText = computed(() =>
    sortLabel(this.sort(), this.sortOptions(), this.t('registry.sortRecent')),
  );

  protected readonly syncBadge = computed(() =>
    registrySyncBadge(
      this.online(),
      false,
      this.sync.getModuleItems(this.kind() === 'product' ? 'products' : 'services'),
      {
        offline: this.t('registry.syncOffline'),
        failed: this.t('registry.syncFailed'),
        pending: (n) => `${n} ${this.t('registry.syncPending')}`,
        online: this.t('registry.syncOnline'),
      },
    ),
  );

  private readonly categoryNames = computed(
    () => new Map(this.categories().map((c) => [c.id, c.name ?? ''])),
  );
  private readonly supplierNames = computed(
    () => new Map(this.suppliers().map((s) => [s.id, s.trade_name || s.legal_name || ''])),
  );
  protected readonly hasQuery = computed(
    () => this.search().trim() !== '' || this.filterCount() > 0,
  );

  constructor() {
    // The column choice is kept per kind; the toolbar starts over with a new kind.
    effect(() => {
      const kind = this.kind();
      untracked(() => {
        this.columns.use(catalogColumnOptions(kind));
        this.search.set('');
        this.sort.set('-updated_at');
        this.filters.set({ status: '', categoryId: null, lowStock: false });
      });
    });
  }

  protected categoryName(item: CatalogItem): string {
    return this.categoryNames().get(item.category_id ?? undefined) || this.t('registry.noCategory');
  }

  protected supplierName(item: CatalogItem): string {
    return this.supplierNames().get(item.supplier_id ?? undefined) || this.t('registry.noSupplier');
  }

  protected low(item: CatalogItem): boolean {
    return isLowStock(item, this.kind());
  }

  protected onSearch(text: string): void {
    this.search.set(text);
    this.store.onSearch(text);
  }

  protected chooseSort(key: string): void {
    this.sort.set(key);
    this.menus.close();
    this.store.paging.sort(key);
  }

  protected setFilter(change: Partial<CatalogRegistryFilters>): void {
    this.filters.update((f) => ({ ...f, ...change }));
    this.store.onFilters({ ...this.filters() });
  }

  protected clearFilters(): void {
    this.setFilter({ status: '', categoryId: null, lowStock: false });
  }

  protected categoryValue(value: string): number | null {
    return value === '' ? null : Number(value);
  }

  protected bulk(action: CatalogBulkAction): void {
    this.store.runBulk({ ids: [...this.selection.ids()], action });
  }

  protected selectionText(): string {
    const n = this.selection.count();
    return `${n} ${this.t(n === 1 ? 'registry.selectedOne' : 'registry.selectedMany')}`;
  }

  protected totalText(): string {
    const n = this.list().total;
    return `${n} ${this.t(n === 1 ? 'registry.countOne' : 'registry.countMany')} ${this.t('registry.singleBase')}`;
  }

  protected pagerSummary(): string {
    return `${this.t('registry.showing')} ${this.items().length} ${this.t('registry.of')} ${this.list().total} ${this.t('registry.countMany')}`;
  }
}
