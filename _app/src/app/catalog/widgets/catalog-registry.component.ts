import '../../../i18n/modules/products.copy';
import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  inject,
  input,
  output,
  signal,
  untracked,
} from '@angular/core';
import {
  CatalogBulkAction,
  CatalogCategory,
  CatalogItem,
  CatalogKind,
} from '../../core/api/catalog.models';
import { Supplier } from '../../core/api/supplier.models';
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
  RegistrySelection,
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
import { RegistryPageState, idleRegistryPage } from '../../shared/registry/registry-page-state';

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

/** The catalog table with its toolbar, selection and pager. It reports; the page acts. */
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
  readonly items = input<readonly CatalogItem[]>([]);
  readonly categories = input<readonly CatalogCategory[]>([]);
  readonly suppliers = input<readonly Supplier[]>([]);
  readonly kind = input<CatalogKind>('product');
  /** A failed load keeps the items read before; the table shows the failure over them. */
  readonly list = input<RegistryPageState>(idleRegistryPage);
  readonly canCreate = input(false);
  readonly canUpdate = input(false);
  readonly canImport = input(false);
  readonly canDelete = input(false);

  readonly searchChange = output<string>();
  readonly filtersChange = output<CatalogRegistryFilters>();
  readonly sortChange = output<string>();
  readonly pageChange = output<number>();
  readonly pageSizeChange = output<number>();
  readonly refreshRequested = output<void>();
  readonly importRequested = output<void>();
  readonly exportRequested = output<void>();
  readonly created = output<void>();
  readonly opened = output<CatalogItem>();
  readonly edited = output<CatalogItem>();
  readonly archived = output<CatalogItem>();
  readonly deleted = output<CatalogItem>();
  readonly bulkUpdated = output<{ ids: number[]; action: CatalogBulkAction }>();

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

  /** The selection starts over when the rows or the kind change. */
  protected readonly selection = new RegistrySelection<number>(() => {
    this.kind();
    return this.items()
      .map((i) => i.id)
      .filter((id): id is number => typeof id === 'number');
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
    this.searchChange.emit(text);
  }

  protected chooseSort(key: string): void {
    this.sort.set(key);
    this.menus.close();
    this.sortChange.emit(key);
  }

  protected setFilter(change: Partial<CatalogRegistryFilters>): void {
    this.filters.update((f) => ({ ...f, ...change }));
    this.filtersChange.emit({ ...this.filters() });
  }

  protected clearFilters(): void {
    this.setFilter({ status: '', categoryId: null, lowStock: false });
  }

  protected categoryValue(value: string): number | null {
    return value === '' ? null : Number(value);
  }

  protected bulk(action: CatalogBulkAction): void {
    this.bulkUpdated.emit({ ids: [...this.selection.ids()], action });
  }

  /** After a bulk action: the same rows read again keep their ticks otherwise. */
  clearSelection(): void {
    this.selection.clear();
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
