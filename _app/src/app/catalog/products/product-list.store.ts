import '../../../i18n/modules/products.copy';
import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { Router } from '@angular/router';
import { CatalogApiService } from '../../core/api/catalog-api.service';
import {
  CatalogBulkAction,
  CatalogCategory,
  CatalogFilters,
  CatalogItem,
  CatalogKind,
  CatalogUnit,
  StockMovementInput,
} from '../../core/api/catalog.models';
import { CustomFieldDefinition, CustomFieldValueData } from '../../core/api/custom-field.models';
import { Supplier } from '../../core/api/supplier.models';
import { SuppliersApiService } from '../../core/api/suppliers-api.service';
import { I18nService } from '../../core/i18n/i18n.service';
import { OnlineStatus } from '../../core/offline/online-status';
import { SyncService } from '../../core/offline/sync.service';
import { AuthStore } from '../../core/session/auth-store';
import { ToastService } from '../../core/toast/toast.service';
import { editSession } from '../../shared/edit-session';
import { tabIdFromPath } from '../../shared/module-kit/module-tabs';
import { NewestAnswer, RegistrySelection, readPage } from '../../shared/registry';
import { registryLoading } from '../../shared/registry/registry-loading';
import { registryPageState, registryPaging } from '../../shared/registry/registry-page-state';
import { answerId, saveRecordThenValues } from '../../shared/registry/save-record-then-values';
import { lastPageInstead } from '../../shared/utils/last-page';
import { catalogBaseRoute, relevantFields, saveErrorKey, stockErrorKey } from '../catalog-rules';
import { itemSaveBlock } from '../item-form/item-save-check';
import type { CatalogRegistryFilters } from '../widgets/catalog-registry.component';
import {
  CatalogSection,
  ItemForm,
  catalogCoreFields,
  catalogDefaultLayout,
  catalogPageFigures,
  catalogPreviewHints,
  catalogRequiredFieldIds,
  catalogSections,
  emptyItemForm,
  itemFormOf,
  quickFormIsHeavy,
} from './products-page';

/**
 * The products or services list of one visit: the registry's page and query, its selection, the
 * drawer, quick form, stock and delete dialogs, and the reference lists they show.
 */
@Injectable()
export class ProductListStore {
  private readonly api = inject(CatalogApiService);
  private readonly suppliersApi = inject(SuppliersApiService);
  private readonly auth = inject(AuthStore);
  private readonly toast = inject(ToastService);
  private readonly sync = inject(SyncService);
  private readonly online = inject(OnlineStatus).online;
  private readonly router = inject(Router);
  readonly t = inject(I18nService).copy('products');

  readonly section = signal<CatalogSection>('items');
  readonly kind = signal<CatalogKind>('product');
  readonly items = signal<CatalogItem[]>([]);
  readonly total = signal(0);
  readonly totalPages = signal(1);
  readonly page = signal(1);
  readonly pageSize = signal(20);
  readonly search = signal('');
  readonly statusFilter = signal('');
  readonly categoryFilter = signal<number | null>(null);
  readonly lowStockFilter = signal(false);
  readonly sort = signal('-updated_at');
  readonly categories = signal<CatalogCategory[]>([]);
  readonly units = signal<CatalogUnit[]>([]);
  readonly suppliers = signal<Supplier[]>([]);
  readonly customFields = signal<CustomFieldDefinition[]>([]);
  readonly customFieldsLoading = signal(false);
  readonly customFieldsUnavailable = signal(false);
  readonly customValues = signal<Record<number, CustomFieldValueData | undefined>>({});
  /** The quick form's custom values as read for the item it edits: saved only once read. */
  readonly quickSession = editSession<'values'>(['values']);
  readonly customValuesLoading = computed(() => this.quickSession.state('values') === 'loading');
  readonly form = signal<ItemForm>(emptyItemForm());
  readonly editing = signal<CatalogItem | null>(null);
  readonly formOpen = signal(false);
  readonly busy = signal(false);
  readonly detailItem = signal<CatalogItem | null>(null);
  readonly stockItem = signal<CatalogItem | null>(null);
  readonly stockBusy = signal(false);
  readonly transferMode = signal<'import' | 'export' | null>(null);
  private readonly listLoad = registryLoading();
  readonly loading = this.listLoad.loading;
  readonly loadFailed = signal(false);
  readonly listPage = registryPageState(this);
  readonly paging = registryPaging(this, (page) => this.loadItems(page));
  readonly categoriesFailed = signal(false);
  /** Whether a page of items has been read (its total then stands). */
  /** Whether a page of the registry has been read (its rows and total then stand). */
  private readonly itemsRead = signal(false);
  /** Whether the total has been read, from a page or the one-row count. */
  private readonly totalRead = signal(false);
  private readonly categoriesRead = signal(false);
  /** The strip's figures: each only once what it counts has been read. */
  readonly figures = computed(() =>
    catalogPageFigures({
      total: this.totalRead() ? this.total() : null,
      items: this.itemsRead() ? this.items() : null,
      categories: this.categoriesRead() ? this.categories().length : null,
      kind: this.kind(),
    }),
  );
  readonly deleteTarget = signal<CatalogItem | null>(null);
  readonly deleteBusy = signal(false);

  readonly coreFields = catalogCoreFields;
  readonly requiredFieldIds = catalogRequiredFieldIds;
  readonly defaultLayout = catalogDefaultLayout;
  readonly previewHints = catalogPreviewHints;

  readonly tabs = computed(() => catalogSections(this.kind(), this.t));
  readonly relevant = computed(() => relevantFields(this.customFields(), this.kind()));
  readonly canCreate = computed(() => this.can('products.create'));
  readonly canUpdate = computed(() => this.can('products.update'));
  readonly canDelete = computed(() => this.can('products.delete'));
  readonly canManageCategories = computed(() => this.can('products.categories.manage'));
  readonly canManageStock = computed(() => this.can('products.stock.manage'));
  readonly transferFilters = computed<CatalogFilters>(() => ({
    search: this.search(),
    status: this.statusFilter(),
    categoryId: this.categoryFilter(),
    lowStock: this.lowStockFilter(),
  }));
  readonly tabBadge = (id: string): unknown =>
    id === 'categories'
      ? this.categories().length
      : id === 'fields'
        ? this.customFields().length
        : this.total();
  readonly layoutFields = computed(() =>
    this.relevant().map((f) => ({
      id: f.id ?? '',
      name: f.name,
      fieldType: f.field_type,
      isActive: f.is_active !== false,
    })),
  );

  /** The selection starts over when the rows or the kind change. */
  readonly selection = new RegistrySelection<number>(() => {
    this.kind();
    return this.items()
      .map((i) => i.id)
      .filter((id): id is number => typeof id === 'number');
  });

  // Only the newest list request may fill the table.
  private readonly listRequest = new NewestAnswer(inject(DestroyRef));

  constructor() {
    this.loadReferenceLists();
  }

  /** The route's kind and section: a new kind starts the query over. */
  show(catalogKind: unknown, sectionPath: string): void {
    const kind: CatalogKind = catalogKind === 'service' ? 'service' : 'product';
    if (kind !== this.kind()) {
      this.kind.set(kind);
      this.search.set('');
      this.statusFilter.set('');
      this.categoryFilter.set(null);
      this.lowStockFilter.set(false);
      this.sort.set('-updated_at');
      this.page.set(1);
      this.detailItem.set(null);
      this.items.set([]);
      this.total.set(0);
      this.itemsRead.set(false);
      this.totalRead.set(false);
    }
    const section = tabIdFromPath(this.tabs(), sectionPath, 'items') as CatalogSection;
    this.section.set(section);
    if (section === 'categories') this.loadCategories();
    else if (section === 'fields') this.loadCustomFields();
    else this.loadItems(this.page());
    if (section !== 'items' && !this.itemsRead()) this.countItems();
  }

  private can(code: string): boolean {
    this.auth.permissions();
    return this.auth.can(code);
  }

  private baseRoute(): string {
    return catalogBaseRoute(
      this.router.url,
      this.kind(),
      this.auth.activeUserIndex(),
      this.auth.activeOrganizationIndex(),
    );
  }

  private loadReferenceLists(): void {
    this.loadCategories();
    this.api.units().subscribe({
      next: (answer) => this.units.set(answer.data ?? []),
      error: () => this.units.set([]),
    });
    // Without the right the list stays empty: a refused read would also wipe the offline cache.
    if (this.auth.can('suppliers.read')) {
      this.suppliersApi.list(1, 100, '', 'active').subscribe({
        next: (answer) => this.suppliers.set(answer.data ?? []),
        error: () => this.suppliers.set([]),
      });
    }
    this.loadCustomFields();
  }

  loadCategories(): void {
    this.api.categories().subscribe({
      next: (answer) => {
        this.categoriesFailed.set(false);
        this.categories.set(answer.data ?? []);
        this.categoriesRead.set(true);
      },
      error: () => this.categoriesFailed.set(true),
    });
  }

  loadCustomFields(): void {
    this.customFieldsLoading.set(true);
    this.api.customFields().subscribe({
      next: (answer) => {
        this.customFields.set(answer.data ?? []);
        this.customFieldsUnavailable.set(false);
        this.customFieldsLoading.set(false);
      },
      error: () => {
        this.customFields.set([]);
        this.customFieldsUnavailable.set(true);
        this.customFieldsLoading.set(false);
        this.toast.error(this.t('page.fieldsLoadError'));
      },
    });
  }

  /** The catalog's total for the banner, stats and tab badge while another section is open. */
  private countItems(): void {
    const kind = this.kind();
    this.api.list(kind, 1, 1, {}).subscribe({
      next: (answer) => {
        if (this.itemsRead() || kind !== this.kind()) return;
        this.total.set(readPage(answer).total);
        this.totalRead.set(true);
      },
      error: () => undefined,
    });
  }

  /** A new load cancels the one before, so the newest query fills the table. */
  loadItems(page = this.page()): void {
    this.listLoad.start();
    this.page.set(page);
    this.listRequest.run(
      this.api.list(this.kind(), page, this.pageSize(), {
        search: this.search(),
        status: this.statusFilter(),
        categoryId: this.categoryFilter(),
        lowStock: this.lowStockFilter(),
        sort: this.sort(),
      }),
      {
        next: (answer) => {
          const { rows, total, totalPages } = readPage(answer);
          const last = lastPageInstead(page, rows.length, total, totalPages);
          if (last !== null) {
            this.loadItems(last);
            return;
          }
          this.loadFailed.set(false);
          this.itemsRead.set(true);
          this.totalRead.set(true);
          this.items.set(rows);
          this.total.set(total);
          this.totalPages.set(totalPages);
          this.listLoad.done();
        },
        // The items read before stay; the registry shows the failure with a retry.
        error: () => {
          this.listLoad.done();
          this.loadFailed.set(true);
          this.toast.error(this.t('page.loadError'));
        },
      },
    );
  }

  onSearch(text: string): void {
    this.paging.search(text);
  }

  onFilters(filters: CatalogRegistryFilters): void {
    this.statusFilter.set(filters.status);
    this.categoryFilter.set(filters.categoryId);
    this.lowStockFilter.set(filters.lowStock);
    this.loadItems(1);
  }

  // Quick form

  openCreate(): void {
    if (!this.canCreate()) return;
    this.detailItem.set(null);
    this.editing.set(null);
    this.form.set(emptyItemForm());
    this.customValues.set({});
    this.quickSession.reset(['values']);
    this.formOpen.set(true);
  }

  openEdit(item: CatalogItem): void {
    if (!this.canUpdate() || item.id === undefined) return;
    if (item.is_archived) {
      this.toast.info(this.t('page.restoreBeforeEdit'));
      return;
    }
    if (quickFormIsHeavy(this.kind(), this.relevant().length)) {
      this.openFullPage(item);
      return;
    }
    this.detailItem.set(null);
    this.editing.set(item);
    this.form.set(itemFormOf(item));
    this.customValues.set({});
    this.formOpen.set(true);
    const kind = this.kind();
    const id = item.id;
    this.quickSession.reset();
    this.quickSession.read(
      'values',
      () => this.api.customFieldValues(kind, id),
      (answer) => {
        const values: Record<number, CustomFieldValueData> = {};
        for (const v of answer.data ?? []) values[v.custom_field_id] = v.value;
        this.customValues.set(this.quickSession.keepEdits(values, this.customValues()));
      },
      () => this.toast.warning(this.t('page.additionalFieldsLoadError')),
    );
  }

  closeForm(): void {
    if (this.busy()) return;
    this.formOpen.set(false);
    this.editing.set(null);
    this.quickSession.reset(['values']);
  }

  patchForm(change: Partial<ItemForm>): void {
    this.form.update((f) => ({ ...f, ...change }));
  }

  setCustomValue(change: { id: number; value: CustomFieldValueData }): void {
    this.quickSession.edit(String(change.id));
    this.customValues.update((values) => ({ ...values, [change.id]: change.value }));
  }

  saveForm(): void {
    if (this.busy() || !this.quickSession.canSave()) return;
    const editing = this.editing();
    if (editing ? !this.canUpdate() : !this.canCreate()) return;
    const form = this.form();
    const fields = this.relevant();
    const values = this.customValues();
    const block = itemSaveBlock({
      fieldsLoading: this.customFieldsLoading(),
      fieldsUnavailable: this.customFieldsUnavailable(),
      form,
      fields,
      values,
      numberFieldErrors: false,
    });
    if (block) {
      const text = this.t(block.key);
      this.toast[block.tone](block.field ? `${text} ${block.field}.` : text);
      return;
    }
    const name = form.name.trim();
    const kind = this.kind();
    const pairs = fields
      .filter((f) => f.id !== undefined && f.id in values)
      .map((f) => ({ custom_field_id: f.id!, value: values[f.id!] ?? null }));
    this.busy.set(true);
    saveRecordThenValues(
      this.api.save(kind, { ...form, name }, editing?.id ?? null),
      (answer) => editing?.id ?? answerId(answer),
      (id) => (pairs.length ? this.api.saveCustomFieldValues(kind, id, pairs) : null),
    ).subscribe((outcome) => {
      this.busy.set(false);
      if (outcome.kind === 'record-failed') {
        this.toast.error(this.t(saveErrorKey(outcome.error, 'page.saveReview')));
        return;
      }
      this.formOpen.set(false);
      this.editing.set(null);
      if (outcome.kind === 'values-failed') this.toast.warning(this.t('page.savedButCustomFailed'));
      else this.toast.success(this.t(editing ? 'page.recordUpdated' : 'page.recordCreated'));
      this.loadItems(this.page());
      if (!editing && outcome.id > 0) {
        void this.router.navigateByUrl(`${this.baseRoute()}/${outcome.id}/general`);
      }
    });
  }

  // Row and drawer actions

  openDetail(item: CatalogItem): void {
    this.detailItem.set(item);
  }

  openFullPage(item: CatalogItem): void {
    this.detailItem.set(null);
    void this.router.navigateByUrl(`${this.baseRoute()}/${item.id}/general`);
  }

  toggleArchive(item: CatalogItem): void {
    if (!this.canUpdate() || item.id === undefined) return;
    const archived = !item.is_archived;
    this.api.archive(this.kind(), item.id, archived).subscribe({
      next: () => {
        this.toast.success(this.t(archived ? 'page.archived' : 'page.restored'));
        this.detailItem.set(null);
        this.loadItems(this.page());
      },
      error: () => this.toast.error(this.t('page.archiveError')),
    });
  }

  runBulk(change: { ids: number[]; action: CatalogBulkAction }): void {
    if (!this.canUpdate() || change.ids.length === 0) return;
    this.api.bulkUpdate(this.kind(), change.ids, change.action).subscribe({
      next: (answer) => {
        const affected = (answer as { data?: { affected?: number } } | null)?.data?.affected ?? 0;
        this.toast.success(`${affected} ${this.t('page.bulkUpdated')}`);
        this.selection.clear();
        this.loadItems(this.page());
      },
      error: () => this.toast.error(this.t('page.bulkUpdateError')),
    });
  }

  askDelete(item: CatalogItem): void {
    if (!this.canDelete()) return;
    this.deleteTarget.set(item);
  }

  cancelDelete(): void {
    if (this.deleteBusy()) return;
    this.deleteTarget.set(null);
  }

  confirmDelete(): void {
    const item = this.deleteTarget();
    if (!item?.id || this.deleteBusy() || !this.canDelete()) return;
    this.deleteBusy.set(true);
    this.api.remove(this.kind(), item.id).subscribe({
      next: () => {
        this.deleteBusy.set(false);
        this.deleteTarget.set(null);
        this.detailItem.set(null);
        this.toast.success(this.t('page.recordRemoved'));
        this.loadItems(this.page());
      },
      error: () => {
        this.deleteBusy.set(false);
        this.toast.error(this.t('page.recordRemoveError'));
      },
    });
  }

  openStock(item: CatalogItem): void {
    if (!this.canManageStock() || this.kind() !== 'product') return;
    if (item.is_archived) {
      this.toast.info(this.t('page.restoreBeforeStock'));
      return;
    }
    this.detailItem.set(null);
    this.stockItem.set(item);
  }

  closeStock(): void {
    if (this.stockBusy()) return;
    this.stockItem.set(null);
  }

  submitStock(movement: StockMovementInput): void {
    const item = this.stockItem();
    if (!item?.id || item.is_archived || !this.canManageStock() || this.stockBusy()) return;
    this.stockBusy.set(true);
    this.api.moveStock(item.id, movement).subscribe({
      next: () => {
        this.stockBusy.set(false);
        this.stockItem.set(null);
        this.toast.success(this.t('stock.registered'));
        this.loadItems(this.page());
      },
      error: (error: unknown) => {
        this.stockBusy.set(false);
        this.toast.error(this.t(stockErrorKey(error)));
      },
    });
  }

  requestSync(): void {
    if (!this.online()) {
      this.toast.warning(this.t('page.offlineProtected'));
      return;
    }
    this.sync.triggerManualSync();
    this.toast.info(
      `${this.t('page.syncStarted')} ${this.t('page.kindPlural.' + this.kind())} ${this.t('page.syncStartedSuffix')}`,
    );
  }

  quickFormPreparing(): boolean {
    return this.customValuesLoading() || this.customFieldsLoading();
  }
}
