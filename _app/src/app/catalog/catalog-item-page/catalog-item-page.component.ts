import '../../../i18n/modules/products.copy';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  inject,
  signal,
} from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { Observable, combineLatest } from 'rxjs';
import { CatalogApiService } from '../../core/api/catalog-api.service';
import {
  CatalogAuditEntry,
  CatalogCategory,
  CatalogItem,
  CatalogKind,
  CatalogUnit,
  ItemSupplierLink,
  StockMovement,
  StockMovementInput,
} from '../../core/api/catalog.models';
import { CustomFieldDefinition, CustomFieldValueData } from '../../core/api/custom-field.models';
import { OrganizationSettingsApiService } from '../../core/api/organization-settings-api.service';
import { Supplier } from '../../core/api/supplier.models';
import { SuppliersApiService } from '../../core/api/suppliers-api.service';
import { I18nService } from '../../core/i18n/i18n.service';
import { AuthStore } from '../../core/session/auth-store';
import { ToastService } from '../../core/toast/toast.service';
import { formatBRL } from '../../shared/format';
import { FormLayoutDocument } from '../../shared/form-layout/form-layout.models';
import { customFieldRefsOf } from '../../shared/form-layout/form-layout';
import {
  customFieldValuesOf,
  saveRecordThenValues,
} from '../../shared/registry/save-record-then-values';
import { CatalogFieldControlComponent } from '../catalog-field-control.component';
import { catalogBaseRoute, relevantFields, saveErrorKey, stockErrorKey } from '../catalog-rules';
import { DecimalFieldScope } from '../../shared/forms';
import { CatalogItemFieldsComponent } from '../item-form/catalog-item-fields.component';
import { itemSaveBlock } from '../item-form/item-save-check';
import { CatalogStockMovementComponent } from '../widgets/catalog-stock-movement.component';
import { ItemHistoryComponent } from './item-history.component';
import {
  ITEM_TAB_LABELS,
  ItemTab,
  PageForm,
  SupplierLinkForm,
  emptyPageForm,
  itemTabs,
  marginText,
  newSupplierLink,
  orderedFields,
  pageFormOf,
  parseItemId,
  supplierLinkFormOf,
} from './item-page';
import { ItemStockComponent } from './item-stock.component';
import { ItemSuppliersComponent } from './item-suppliers.component';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { RegistryTabStripComponent } from '../../shared/registry/registry-tab-strip.component';
import { RegistryLoadErrorComponent } from '../../shared/registry/registry-load-error.component';
import { ReadNoticeComponent, editSession } from '../../shared/edit-session';

/** One product's or service's full record: tabs, custom fields, suppliers, stock and history. */
@Component({
  selector: 'app-catalog-item-page',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    RegistryTabStripComponent,
    RouterLink,
    CatalogFieldControlComponent,
    CatalogStockMovementComponent,
    ItemSuppliersComponent,
    ItemStockComponent,
    ItemHistoryComponent,
    CatalogItemFieldsComponent,
    ReadNoticeComponent,
    RegistryLoadErrorComponent,
  ],
  providers: [DecimalFieldScope],
  templateUrl: './catalog-item-page.component.html',
  styleUrl: './catalog-item-page.component.css',
})
export class CatalogItemPageComponent {
  private readonly api = inject(CatalogApiService);
  private readonly suppliersApi = inject(SuppliersApiService);
  private readonly settings = inject(OrganizationSettingsApiService);
  private readonly auth = inject(AuthStore);
  private readonly toast = inject(ToastService);
  private readonly numberFields = inject(DecimalFieldScope);
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);
  protected readonly t = inject(I18nService).copy('products');

  readonly kind = signal<CatalogKind>('product');
  readonly record = signal<CatalogItem | null>(null);
  readonly isCreate = signal(false);
  readonly loading = signal(true);
  readonly loadError = signal<string | null>(null);
  readonly tab = signal<ItemTab>('general');
  readonly form = signal<PageForm>(emptyPageForm());
  readonly categories = signal<CatalogCategory[]>([]);
  readonly units = signal<CatalogUnit[]>([]);
  readonly suppliers = signal<Supplier[]>([]);
  readonly customFields = signal<CustomFieldDefinition[]>([]);
  readonly customFieldsLoading = signal(true);
  readonly customFieldsUnavailable = signal(false);
  readonly customValues = signal<Record<number, CustomFieldValueData | undefined>>({});
  readonly layoutOrder = signal<string[]>([]);
  readonly itemSuppliers = signal<ItemSupplierLink[]>([]);
  readonly movements = signal<StockMovement[]>([]);
  readonly auditEvents = signal<CatalogAuditEntry[]>([]);
  /** The record and its custom values as read in this visit; the record's save goes through it. */
  readonly session = editSession<'record' | 'values'>(['record', 'values']);
  readonly busy = this.session.busy;
  protected readonly readFailures = computed(() => ({ values: this.t('item.valuesLoadError') }));
  readonly stockBusy = signal(false);
  readonly archiveBusy = signal(false);
  private readonly removingLinks = new Set<number>();
  readonly supplierLinkBusy = signal(false);
  readonly stockDialogOpen = signal(false);
  readonly supplierDialogOpen = signal(false);
  readonly editingSupplierLink = signal<ItemSupplierLink | null>(null);
  readonly supplierLinkForm = signal<SupplierLinkForm>(newSupplierLink([], 0, [{}]));

  readonly tabs = computed(() => itemTabs(this.kind()));
  protected readonly tabStrip = computed(() =>
    this.tabs().map((id) => ({
      id,
      label: this.t(ITEM_TAB_LABELS[id]),
      // Suppliers, stock and history belong to a saved item.
      disabled: this.isCreate() && (id === 'suppliers' || id === 'stock' || id === 'history'),
    })),
  );
  readonly canUpdate = computed(() => this.can('products.update'));
  readonly canManageStock = computed(() => this.can('products.stock.manage'));
  readonly canManageSuppliers = computed(() => this.can('products.suppliers.manage'));
  readonly canWrite = computed(() => {
    if (this.isCreate()) return this.can('products.create');
    const record = this.record();
    return !!record && !record.is_archived && this.canUpdate();
  });
  readonly fields = computed(() =>
    orderedFields(relevantFields(this.customFields(), this.kind()), this.layoutOrder()),
  );
  protected readonly brl = formatBRL;
  readonly margin = computed(() => marginText(this.form().sale_price, this.form().cost_price));
  readonly baseRoute = computed(() => {
    this.routeTick();
    return catalogBaseRoute(
      this.router.url,
      this.kind(),
      this.auth.activeUserIndex(),
      this.auth.activeOrganizationIndex(),
    );
  });

  private readonly routeTick = signal(0);
  /** A round for each record shown: its reads, and the answers of saves made while it showed. */
  private readonly shown = new NewestAnswer();
  private stillShown = this.shown.begin();
  private recordId: number | null = null;

  constructor() {
    this.loadReferenceLists();
    combineLatest([this.route.data, this.route.paramMap])
      .pipe(takeUntilDestroyed(inject(DestroyRef)))
      .subscribe(([data, params]) => {
        this.routeTick.update((n) => n + 1);
        const kind: CatalogKind = data['catalogKind'] === 'service' ? 'service' : 'product';
        const kindChanged = kind !== this.kind();
        this.kind.set(kind);
        this.loadLayoutOrder(kind);
        const section = params.get('section');
        if (section && (this.tabs() as string[]).includes(section))
          this.tab.set(section as ItemTab);
        const id = parseItemId(params.get('id'));
        if (id === 'new') {
          this.enterCreate(section);
          return;
        }
        if (id === null) {
          this.stillShown = this.shown.begin();
          this.session.reset();
          this.recordId = null;
          this.record.set(null);
          this.loading.set(false);
          this.loadError.set(this.t('item.notFound'));
          return;
        }
        // A tab change of the same record only moves the URL: edits stay, nothing is read.
        if (id === this.recordId && !kindChanged && this.record() && !this.loadError()) return;
        this.loadRecord(id, true);
      });
  }

  private can(code: string): boolean {
    this.auth.permissions();
    return this.auth.can(code);
  }

  private enterCreate(section: string | null): void {
    this.stillShown = this.shown.begin();
    this.recordId = null;
    this.isCreate.set(true);
    this.record.set(null);
    this.session.reset(['record', 'values']);
    this.customValues.set({});
    this.form.set(emptyPageForm());
    this.loading.set(false);
    this.loadError.set(null);
    // A section given in the path wins over the general tab.
    if (!section || !(this.tabs() as string[]).includes(section)) this.tab.set('general');
    this.itemSuppliers.set([]);
    this.movements.set([]);
    this.auditEvents.set([]);
  }

  private loadReferenceLists(): void {
    this.api.categories().subscribe({
      next: (a) => this.categories.set(a.data ?? []),
      error: () => undefined,
    });
    this.api
      .units()
      .subscribe({ next: (a) => this.units.set(a.data ?? []), error: () => undefined });
    // Without the right the list stays empty: a refused read would also wipe the offline cache.
    if (this.auth.can('suppliers.read')) {
      this.suppliersApi.list(1, 100, '', 'active').subscribe({
        next: (a) => this.suppliers.set(a.data ?? []),
        error: () => this.suppliers.set([]),
      });
    }
    this.api.customFields().subscribe({
      next: (a) => {
        this.customFields.set(a.data ?? []);
        this.customFieldsLoading.set(false);
      },
      error: () => {
        this.customFields.set([]);
        this.customFieldsUnavailable.set(true);
        this.customFieldsLoading.set(false);
      },
    });
  }

  private loadLayoutOrder(kind: CatalogKind): void {
    this.settings
      .load<FormLayoutDocument>('products', `catalog_form_layout:${kind}`)
      .subscribe((layout) => this.layoutOrder.set(customFieldRefsOf(layout)));
  }

  /** Reads the record and its side lists; `refill` replaces the form with the record. */
  private loadRecord(id: number, showLoading: boolean, refill = true): void {
    const current = (this.stillShown = this.shown.begin());
    this.recordId = id;
    this.isCreate.set(false);
    this.loadError.set(null);
    if (showLoading) this.loading.set(true);
    const kind = this.kind();
    if (refill) {
      this.session.reset();
      this.customValues.set({});
    }
    this.session.read(
      'record',
      () => this.api.get(kind, id),
      (answer) => {
        const item = answer.data;
        this.record.set(item);
        // A fresh read after the offline copy keeps the fields the user changed meanwhile.
        if (refill) this.form.set(this.session.keepEdits(pageFormOf(item), this.form()));
        else this.form.update((f) => ({ ...f, stock_quantity: pageFormOf(item).stock_quantity }));
        this.loading.set(false);
        this.loadError.set(null);
        this.loadSideLists(current, kind, id);
      },
      () => {
        this.record.set(null);
        this.loading.set(false);
        this.loadError.set(this.t('item.notFoundForUser'));
      },
    );
    if (refill) this.loadCustomValues(kind, id);
  }

  /** Retries the record's read after a failure. */
  retryRecord(): void {
    this.loading.set(true);
    this.session.retry('record');
  }

  /** Values typed before the stored ones answered stay as typed. */
  private loadCustomValues(kind: CatalogKind, id: number): void {
    this.session.read(
      'values',
      () => this.api.customFieldValues(kind, id),
      (answer) => {
        const values: Record<number, CustomFieldValueData> = {};
        for (const v of answer.data ?? []) values[v.custom_field_id] = v.value;
        this.customValues.set(this.session.keepEdits(values, this.customValues()));
      },
    );
  }

  private loadSideLists(current: () => boolean, kind: CatalogKind, id: number): void {
    if (!current()) return;
    const into = <T>(read: Observable<{ data?: T[] | null }>, target: { set(v: T[]): void }) =>
      this.shown.add(read, {
        next: (a) => target.set(a.data ?? []),
        error: () => target.set([]),
      });
    into(this.api.audit(kind, id), this.auditEvents);
    if (kind === 'product') {
      into(this.api.stockMovements(id), this.movements);
      into(this.api.itemSuppliers(id), this.itemSuppliers);
    }
  }

  selectTab(tab: ItemTab): void {
    if (!this.tabs().includes(tab)) return;
    this.tab.set(tab);
    const record = this.record();
    if (record?.id !== undefined && !this.isCreate()) {
      void this.router.navigateByUrl(`${this.baseRoute()}/${record.id}/${tab}`);
    }
  }

  patch(change: Partial<PageForm>): void {
    for (const key of Object.keys(change)) this.session.edit(key);
    this.form.update((f) => ({ ...f, ...change }));
  }

  setCustomValue(id: number, value: CustomFieldValueData): void {
    this.session.edit(String(id));
    this.customValues.update((v) => ({ ...v, [id]: value }));
  }

  protected idOrNull(text: string): number | null {
    return text === '' ? null : Number(text);
  }

  save(event?: Event): void {
    event?.preventDefault();
    if (!this.session.canSave()) return;
    if (!this.canWrite()) {
      if (this.record()?.is_archived) this.toast.info(this.t('item.restoreBeforeEdit'));
      return;
    }
    const form = this.form();
    const block = itemSaveBlock({
      fieldsLoading: this.customFieldsLoading(),
      fieldsUnavailable: this.customFieldsUnavailable(),
      form,
      fields: this.fields(),
      values: this.customValues(),
      numberFieldErrors: this.numberFields.hasErrors(),
    });
    if (block) {
      const text = this.t(block.key);
      this.toast[block.tone](block.field ? `${text} ${block.field}.` : text);
      if (block.field) this.selectTab('general');
      else if (block.numbers) this.selectTab('commercial');
      return;
    }
    const name = form.name.trim();
    const creating = this.isCreate();
    const kind = this.kind();
    const recordId = creating ? null : (this.record()?.id ?? null);
    const values = customFieldValuesOf(this.customValues());
    const current = this.stillShown;
    // Leaving the page does not cut the save short: its values still go, and its outcome shows.
    this.session.save(
      () =>
        saveRecordThenValues(
          this.api.save(kind, { ...form, name }, recordId),
          (answer) => Number(answer.data?.id ?? recordId ?? 0),
          (id) => (values.length ? this.api.saveCustomFieldValues(kind, id, values) : null),
        ),
      (outcome) => {
        if (outcome.kind === 'record-failed') {
          this.toast.error(this.t(saveErrorKey(outcome.error, 'item.saveError')));
          return;
        }
        if (outcome.kind === 'values-failed') this.toast.error(this.t('item.savedButCustomFailed'));
        else this.toast.success(this.t(creating ? 'item.recordCreated' : 'item.changesSaved'));
        // The page was left, or moved to another record: what it shows is not this answer's.
        if (this.session.closed || !current()) return;
        const saved = outcome.answer.data;
        if (saved) {
          this.record.set(saved);
          this.form.set(pageFormOf(saved));
        }
        if (creating && outcome.id > 0) {
          void this.router.navigateByUrl(`${this.baseRoute()}/${outcome.id}/general`);
        }
      },
    );
  }

  toggleArchive(): void {
    const record = this.record();
    if (!record?.id || !this.canUpdate() || this.archiveBusy()) return;
    const archived = !record.is_archived;
    this.archiveBusy.set(true);
    this.api.archive(this.kind(), record.id, archived).subscribe({
      next: () => {
        this.archiveBusy.set(false);
        this.toast.success(this.t(archived ? 'item.recordArchived' : 'item.recordRestored'));
        this.loadRecord(record.id!, false);
      },
      error: () => {
        this.archiveBusy.set(false);
        this.toast.error(this.t('item.archiveError'));
      },
    });
  }

  openStock(): void {
    const record = this.record();
    if (!record || record.is_archived || !this.canManageStock()) return;
    this.stockDialogOpen.set(true);
  }

  closeStock(): void {
    if (!this.stockBusy()) this.stockDialogOpen.set(false);
  }

  submitStock(movement: StockMovementInput): void {
    const record = this.record();
    if (!record?.id || record.is_archived || !this.canManageStock() || this.stockBusy()) return;
    if (!movement.quantity) {
      this.toast.error(this.t('stock.quantityError'));
      return;
    }
    this.stockBusy.set(true);
    this.api.moveStock(record.id, movement).subscribe({
      next: () => {
        this.stockBusy.set(false);
        this.stockDialogOpen.set(false);
        this.toast.success(this.t('stock.registered'));
        // The balance and the lists are read again; the other unsaved edits stay.
        this.loadRecord(record.id!, false, false);
      },
      error: (error: unknown) => {
        this.stockBusy.set(false);
        const key = stockErrorKey(error);
        this.toast.error(
          key === 'stock.insufficientError'
            ? `${this.t(key)} ${this.t('stock.reviewQuantity')}`
            : this.t(key),
        );
      },
    });
  }

  openSupplierLink(link: ItemSupplierLink | null): void {
    const record = this.record();
    if (record?.is_archived || !this.canManageSuppliers()) return;
    this.editingSupplierLink.set(link);
    this.supplierLinkForm.set(
      link
        ? supplierLinkFormOf(link)
        : newSupplierLink(this.suppliers(), this.form().cost_price, this.itemSuppliers()),
    );
    this.supplierDialogOpen.set(true);
  }

  closeSupplierLink(): void {
    if (!this.supplierLinkBusy()) this.supplierDialogOpen.set(false);
  }

  patchSupplierLink(change: Partial<SupplierLinkForm>): void {
    this.supplierLinkForm.update((f) => ({ ...f, ...change }));
  }

  saveSupplierLink(): void {
    const record = this.record();
    const form = this.supplierLinkForm();
    if (!record?.id || !form.supplier_id || this.supplierLinkBusy()) return;
    if (record.is_archived || !this.canManageSuppliers()) return;
    const current = this.stillShown;
    this.supplierLinkBusy.set(true);
    this.api.saveItemSupplier(record.id, form, this.editingSupplierLink()?.id ?? null).subscribe({
      next: () => {
        this.supplierLinkBusy.set(false);
        this.supplierDialogOpen.set(false);
        this.reloadLinks(current, record.id!);
        this.toast.success(this.t('item.supplierLinked'));
      },
      error: () => {
        this.supplierLinkBusy.set(false);
        this.toast.error(this.t('item.supplierLinkSaveError'));
      },
    });
  }

  removeSupplierLink(link: ItemSupplierLink): void {
    const record = this.record();
    if (!record?.id || !link.id || !this.canManageSuppliers() || record.is_archived) return;
    // One removal per link at a time: a double click sends one request.
    const linkId = link.id;
    if (this.removingLinks.has(linkId)) return;
    this.removingLinks.add(linkId);
    const current = this.stillShown;
    this.api.deleteItemSupplier(record.id, linkId).subscribe({
      next: () => {
        this.removingLinks.delete(linkId);
        this.reloadLinks(current, record.id!);
        this.toast.success(this.t('item.supplierLinkRemoved'));
      },
      error: () => {
        this.removingLinks.delete(linkId);
        this.toast.error(this.t('item.supplierLinkRemoveError'));
      },
    });
  }

  private reloadLinks(current: () => boolean, id: number): void {
    if (!current()) return;
    this.shown.add(this.api.itemSuppliers(id), {
      next: (a) => this.itemSuppliers.set(a.data ?? []),
      error: () => this.itemSuppliers.set([]),
    });
  }

  protected statusKey(record: CatalogItem): string {
    if (record.is_archived) return 'detail.statusArchived';
    return record.is_active === false ? 'detail.statusInactive' : 'detail.statusActive';
  }
}
