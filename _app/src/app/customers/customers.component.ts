import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import { DecimalFieldScope } from '../shared/forms';
import { takeUntilDestroyed, toSignal } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { catchError, map, of, switchMap } from 'rxjs';
import { Customer, CustomerCustomField } from '../core/api/customer.models';
import { CustomersApiService } from '../core/api/customers-api.service';
import { OnlineStatus } from '../core/offline/online-status';
import { SyncService } from '../core/offline/sync.service';
import { AuthStore } from '../core/session/auth-store';
import { ToastService } from '../core/toast/toast.service';
import { DialogActionsComponent } from '../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../shared/components/dialog/dialog.component';
import { ResourceConfirmDialogComponent } from '../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { FormLayoutDocument } from '../shared/form-layout/form-layout.models';
import { LayoutEditorComponent } from '../shared/form-layout/layout-editor.component';
import { ModuleTabsComponent } from '../shared/module-kit/module-tabs.component';
import { tabIdFromPath } from '../shared/module-kit/module-tabs';
import { customFieldValuesOf } from '../shared/registry/save-record-then-values';
import { CustomerCatalogComponent } from './catalog/customer-catalog.component';
import { CatalogKind } from './catalog/customer-catalog';
import {
  customerFormAccess,
  loadCustomerFormContext,
  readCustomerValues,
} from './customer-form-context';
import { ReadNoticeComponent, editSession } from '../shared/edit-session';
import { saveCustomer } from './customer-save';
import {
  CustomerFormModel,
  buildCatalogPayload,
  customerCoreFields,
  customerFormFrom,
  heldOrChangedBody,
  customerFormLayoutKey,
  customerRecordUrl,
  customerRequiredFieldIds,
  customerSaveBody,
  customerSections,
  defaultCustomerFormLayout,
  defaultCustomerSection,
  isHeavyCustomerForm,
  newCustomerForm,
  newCustomerUrl,
  normalizeCustomerLayout,
  readCustomerApiError,
  resolveCustomerFormTabs,
} from './customer-form.model';
import {
  CustomerRow,
  PendingCustomerAction,
  RegistryBulkAction,
  bulkAffected,
  bulkToast,
  confirmTexts,
  customerBase,
  customerFigures,
} from './customer-list.logic';
import { CustomerDetailComponent } from './detail/customer-detail.component';
import { CustomerFormComponent } from './form/customer-form.component';
import { CustomerRegistryComponent } from './registry/customer-registry.component';
import { CustomerTransferComponent } from './transfer/customer-transfer.component';
import { CustomerCommandComponent } from './widgets/customer-command.component';
import { CustomerCommandId } from './widgets/customer-command';
import { CustomerHealthComponent } from './widgets/customer-health.component';
import { CustomerHeroComponent } from './widgets/customer-hero.component';
import { CustomerStatsComponent } from './widgets/customer-stats.component';
import { registryPageState, registryPaging } from '../shared/registry/registry-page-state';
import { registryLoading } from '../shared/registry/registry-loading';
import { NewestAnswer } from '../shared/registry/newest-answer';
import { readPage } from '../shared/registry/page-answer';

const sectionLabels: Readonly<Record<string, string>> = {
  customers: 'Clientes',
  types: 'Categorias',
  tags: 'Tags',
  fields: 'Campos personalizados',
};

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
  providers: [DecimalFieldScope],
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
  private readonly api = inject(CustomersApiService);
  private readonly auth = inject(AuthStore);
  private readonly toast = inject(ToastService);
  private readonly numberFields = inject(DecimalFieldScope);
  private readonly sync = inject(SyncService);
  private readonly online = inject(OnlineStatus).online;
  private readonly router = inject(Router);
  private readonly destroyRef = inject(DestroyRef);
  private readonly registry = viewChild(CustomerRegistryComponent);

  // List
  readonly rows = signal<CustomerRow[]>([]);
  readonly rawRows = signal<Customer[]>([]);
  private readonly listLoad = registryLoading();
  readonly loading = this.listLoad.loading;
  readonly loadFailed = signal(false);
  readonly search = signal('');
  readonly page = signal(1);
  readonly pageSize = signal(20);
  readonly total = signal(0);
  readonly totalPages = signal(1);
  protected readonly listPage = registryPageState(this);
  protected readonly paging = registryPaging(this, (page) => this.load(page));
  readonly statusFilter = signal('');
  readonly baseTypeFilter = signal('');
  readonly sort = signal('-created_at');
  readonly activeSection = signal(defaultCustomerSection);

  // Quick dialog and confirmations
  readonly pendingAction = signal<PendingCustomerAction | null>(null);
  readonly dialogOpen = signal(false);
  readonly editing = signal<CustomerRow | null>(null);
  readonly form = signal<CustomerFormModel>(newCustomerForm());
  readonly identifierValue = signal('');
  private shownIdentifier = '';
  readonly customValues = signal<Record<string, unknown>>({});
  readonly customFields = signal<CustomerCustomField[]>([]);
  readonly layout = signal<FormLayoutDocument>(normalizeCustomerLayout(defaultCustomerFormLayout));
  readonly saving = signal(false);
  readonly typeCount = signal(0);
  readonly tagCount = signal(0);
  readonly detailRow = signal<CustomerRow | null>(null);
  readonly commandOpen = signal(false);
  readonly transferMode = signal<'import' | 'export' | null>(null);

  // Catalog sections
  readonly catalogRows = signal<Record<string, unknown>[]>([]);
  readonly catalogLoading = signal(false);
  readonly catalogLoadFailed = signal(false);
  /** The section whose rows `catalogRows` holds. */
  private catalogRowsOf: string | null = null;
  readonly catalogPage = signal(1);
  readonly catalogTotal = signal(0);
  readonly catalogTotalPages = signal(1);
  readonly catalogSearch = signal('');
  readonly catalogSort = signal('');

  readonly canCreate = computed(() => this.can('customers.create'));
  readonly canUpdate = computed(() => this.can('customers.update'));
  readonly canDelete = computed(() => this.can('customers.delete'));

  private readonly url = toSignal(this.router.events.pipe(map(() => this.router.url)), {
    initialValue: this.router.url,
  });
  readonly base = computed(() =>
    customerBase(this.url(), this.auth.activeUserIndex(), this.auth.activeOrganizationIndex()),
  );
  /** Tab links relative to this page (the list itself is the empty path), so any base holds. */
  readonly sections = customerSections.map((s) => ({
    ...s,
    path: s.id === 'customers' ? '' : s.path,
  }));
  readonly badge = (id: string): string | number | null =>
    id === 'customers'
      ? this.figures().total
      : id === 'types'
        ? this.typeCount()
        : id === 'tags'
          ? this.tagCount()
          : 'EDITAR';

  /** Whether a list page has been read (its rows and total then stand). */
  private readonly pageRead = signal(false);
  /** Whether the base's total has been read, from a list page or the one-row count. */
  private readonly totalRead = signal(false);
  private readonly countPending = signal(false);
  readonly figures = computed(() =>
    customerFigures(
      this.totalRead() ? this.total() : null,
      this.pageRead() ? this.rawRows() : null,
      this.rows(),
    ),
  );
  /** The banner is busy while the read behind its total runs. */
  readonly totalBusy = computed(() =>
    this.activeSection() === 'customers' ? this.loading() : this.countPending(),
  );
  readonly formTabs = computed(() => resolveCustomerFormTabs(this.layout(), this.customFields()));
  readonly confirm = computed(() => {
    const pending = this.pendingAction();
    return pending ? confirmTexts(pending) : null;
  });
  readonly currentSection = computed(() =>
    customerSections.find((s) => s.id === this.activeSection()),
  );
  readonly catalogKind = computed<CatalogKind>(() =>
    this.activeSection() === 'tags' ? 'tags' : 'types',
  );
  readonly sectionLabel = computed(() => sectionLabels[this.activeSection()] ?? '');
  readonly layoutFields = computed(() =>
    this.customFields().map((f) => ({
      id: f.id ?? '',
      name: f.name ?? '',
      fieldType: f.field_type ?? null,
      isActive: f.is_active ?? null,
    })),
  );
  readonly transferFilters = computed(() => ({
    search: this.search(),
    status: this.statusFilter(),
    base_type: this.baseTypeFilter(),
  }));

  /** The quick dialog's custom values as read for the row it edits: saved only once read. */
  readonly quickSession = editSession<'values'>(['values']);
  protected readonly quickReadFailures = {
    values: 'Não foi possível carregar os campos personalizados deste cliente.',
  };
  private readonly formAccess = customerFormAccess(
    this.form,
    this.customValues,
    this.identifierValue,
    (key) => this.quickSession.edit(key),
  );
  readonly formSources = this.formAccess.sources;
  readonly valueOf = this.formAccess.valueOf;
  readonly setValueOf = this.formAccess.setValueOf;

  readonly coreFields = customerCoreFields;
  readonly requiredFieldIds = customerRequiredFieldIds;
  readonly defaultLayout = defaultCustomerFormLayout;
  readonly layoutKey = customerFormLayoutKey();
  readonly previewHints = previewHints;

  /** The quick form as it opened for the row being edited. */
  private openedForm: CustomerFormModel = newCustomerForm();
  private readonly listRequest = new NewestAnswer(this.destroyRef);
  private readonly catalogRequest = new NewestAnswer(this.destroyRef);

  constructor() {
    const route = inject(ActivatedRoute);
    route.paramMap.pipe(takeUntilDestroyed()).subscribe((params) => {
      const section = tabIdFromPath(
        customerSections,
        params.get('section') ?? '',
        defaultCustomerSection,
      );
      this.activeSection.set(section);
      if (section === 'customers') this.load(1);
      else {
        this.loadCatalog(1);
        if (!this.pageRead()) this.countCustomers();
      }
    });
    this.loadCounters();
    loadCustomerFormContext(this);
  }

  private can(code: string): boolean {
    return this.auth.user()?.isSuperAdmin === true || this.auth.hasPermission(code);
  }

  // ---- List ----

  /** Loads a page; a newer load cancels the older one and its enrichment. */
  load(page = this.page()): void {
    this.listLoad.start();
    this.page.set(page);
    this.listRequest.run(
      this.api
        .list(
          page,
          this.pageSize(),
          this.search(),
          this.statusFilter(),
          this.baseTypeFilter(),
          this.sort(),
        )
        .pipe(
          switchMap((answer) => {
            const { rows: raw, total, totalPages } = readPage(answer);
            this.loadFailed.set(false);
            this.pageRead.set(true);
            this.totalRead.set(true);
            this.rawRows.set(raw);
            this.total.set(total);
            this.totalPages.set(totalPages);
            this.listLoad.done();
            if (raw.length === 0) return of<CustomerRow[]>([]);
            this.rows.set(raw.map((row) => ({ ...row, enriching: true })));
            return this.api.hydrate(raw).pipe(
              map((rows) => rows.map((row) => ({ ...row, enriching: false }))),
              catchError(() => of(raw.map((row) => ({ ...row, enriching: false })))),
            );
          }),
        ),
      {
        next: (rows) => this.rows.set(rows),
        // The rows read before stay; the registry shows the failure with a retry.
        error: () => {
          this.listLoad.done();
          this.loadFailed.set(true);
          this.toast.error('Não foi possível carregar os clientes.');
        },
      },
    );
  }

  onSearch(text: string): void {
    this.paging.search(text);
  }

  onFilters(filters: { status: string; baseType: string }): void {
    this.statusFilter.set(filters.status);
    this.baseTypeFilter.set(filters.baseType);
    this.load(1);
  }

  /** The base's total for the banner, stats and tab badge while another section is open. */
  private countCustomers(): void {
    this.countPending.set(true);
    this.api
      .list(1, 1)
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: (answer) => {
          this.countPending.set(false);
          if (this.pageRead()) return;
          this.total.set(readPage(answer).total);
          this.totalRead.set(true);
        },
        error: () => this.countPending.set(false),
      });
  }

  private loadCounters(): void {
    const count = (resource: 'customer-types' | 'tags', target: (n: number) => void) =>
      this.api
        .listResource(resource, 1, 1)
        .pipe(takeUntilDestroyed(this.destroyRef))
        .subscribe({ next: (answer) => target(readPage(answer).total), error: () => undefined });
    count('customer-types', (n) => this.typeCount.set(n));
    count('tags', (n) => this.tagCount.set(n));
  }

  // ---- Quick dialog ----

  openCreate(): void {
    if (!this.canCreate()) return;
    if (isHeavyCustomerForm(this.formTabs())) {
      void this.router.navigateByUrl(newCustomerUrl(this.base()));
      return;
    }
    this.editing.set(null);
    this.form.set(newCustomerForm());
    this.shownIdentifier = '';
    this.identifierValue.set('');
    this.customValues.set({});
    this.quickSession.reset(['values']);
    this.dialogOpen.set(true);
  }

  openEdit(row: CustomerRow): void {
    if (!this.canUpdate()) return;
    if (isHeavyCustomerForm(this.formTabs())) {
      void this.router.navigateByUrl(customerRecordUrl(this.base(), row.id, 'overview'));
      return;
    }
    this.editing.set(row);
    this.openedForm = customerFormFrom(row);
    this.form.set(this.openedForm);
    this.shownIdentifier = String(row.primaryIdentifier?.value ?? '');
    this.identifierValue.set(this.shownIdentifier);
    this.customValues.set({});
    this.dialogOpen.set(true);
    this.quickSession.reset();
    const id = row.id;
    if (this.dialogCustomKeys().length === 0 || id === undefined) {
      this.quickSession.markRead('values');
      return;
    }
    readCustomerValues(this.quickSession, 'values', this.api, id, this.customValues);
  }

  /** The custom fields the quick dialog shows (its first tab only). */
  private dialogCustomKeys(): string[] {
    const first = this.formTabs()[0];
    return (first?.sections ?? []).flatMap((s) =>
      s.fields.filter((f) => f.isCustom).map((f) => f.key),
    );
  }

  closeDialog(): void {
    if (this.saving()) return;
    this.dialogOpen.set(false);
    this.editing.set(null);
  }

  save(): void {
    if (this.saving() || !this.quickSession.canSave()) return;
    if (this.numberFields.holdsSave()) return;
    const form = this.form();
    if (String(form.display_name ?? '').trim() === '') {
      this.toast.error('Informe o nome do cliente.');
      return;
    }
    const editing = this.editing();
    const typed = customerSaveBody(form, this.identifierValue(), this.shownIdentifier);
    const body = editing ? heldOrChangedBody(typed, editing, this.openedForm) : typed;
    const shown = new Set(this.dialogCustomKeys());
    const values = customFieldValuesOf(
      Object.fromEntries(Object.entries(this.customValues()).filter(([key]) => shown.has(key))),
    );
    this.saving.set(true);
    // Leaving the page does not cut the save short: its values still go, and its outcome shows.
    this.quickSession.save(
      () => saveCustomer(this.api, this.toast, editing?.id, body, values),
      (outcome) => {
        this.saving.set(false);
        if (outcome.kind === 'saved')
          this.toast.success(editing ? 'Cliente atualizado.' : 'Cliente criado.');
        if (outcome.kind === 'record-failed' || this.quickSession.closed) return;
        this.dialogOpen.set(false);
        this.editing.set(null);
        this.load();
      },
    );
  }

  // ---- Archive and delete ----

  askArchive(row: CustomerRow): void {
    this.ask('archive', [Number(row.id)], row.display_name ?? null);
  }

  askDelete(row: CustomerRow): void {
    this.ask('delete', [Number(row.id)], row.display_name ?? null);
  }

  askBulkArchive(ids: number[]): void {
    this.ask('archive', ids, null);
  }

  askBulkDelete(ids: number[]): void {
    this.ask('delete', ids, null);
  }

  private ask(action: RegistryBulkAction, ids: number[], label: string | null): void {
    const valid = ids.filter((id) => Number.isFinite(id));
    if (!this.canDelete() || valid.length === 0) return;
    this.pendingAction.set({ action, ids: valid, label });
  }

  cancelAction(): void {
    if (!this.saving()) this.pendingAction.set(null);
  }

  executeAction(): void {
    const pending = this.pendingAction();
    if (!pending || this.saving()) return;
    this.saving.set(true);
    this.api
      .bulk(pending.action, pending.ids)
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: (answer) => {
          this.saving.set(false);
          this.pendingAction.set(null);
          this.toast.success(bulkToast(pending.action, bulkAffected(answer, pending.ids.length)));
          this.registry()?.clearSelection();
          this.load(1);
        },
        error: () => {
          this.saving.set(false);
          this.pendingAction.set(null);
          this.toast.error('Não foi possível concluir a operação.');
        },
      });
  }

  // ---- Drawer, palette, sync and transfer ----

  openDetail(row: CustomerRow): void {
    this.detailRow.set(row);
  }

  openSync(): void {
    this.commandOpen.set(false);
    if (!this.online()) {
      this.toast.warning('Sem conexão: as alterações permanecem protegidas neste dispositivo.');
      return;
    }
    void this.sync.triggerManualSync();
    this.toast.info('Sincronização da base de clientes iniciada.');
  }

  /** Ctrl/Cmd+K on this page opens the customers palette, not the frame's. */
  onWindowKey(event: KeyboardEvent): void {
    if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 'k') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    this.commandOpen.update((open) => !open);
  }

  onCommand(id: CustomerCommandId): void {
    this.commandOpen.set(false);
    if (id === 'new') this.openCreate();
    else if (id === 'search') this.registry()?.focusSearch();
    else if (id === 'import') this.openImport();
    else this.openExport();
  }

  openImport(): void {
    this.transferMode.set('import');
  }

  openExport(): void {
    this.transferMode.set('export');
  }

  closeTransfer(): void {
    this.transferMode.set(null);
  }

  onTransferCompleted(): void {
    this.load();
  }

  // ---- Catalog sections ----

  private catalogResource(): 'customer-types' | 'tags' | 'custom-fields' {
    return this.currentSection()?.resource ?? 'customer-types';
  }

  loadCatalog(page = this.catalogPage()): void {
    const section = this.currentSection();
    this.catalogLoading.set(true);
    this.catalogPage.set(page);
    this.catalogRequest.run(
      this.api.listResource<Record<string, unknown>>(
        this.catalogResource(),
        page,
        20,
        this.catalogSearch(),
        this.catalogSort(),
      ),
      {
        next: (answer) => {
          const { rows, total, totalPages } = readPage(answer);
          this.catalogRowsOf = section?.id ?? null;
          this.catalogLoadFailed.set(false);
          this.catalogRows.set(rows);
          this.catalogTotal.set(total);
          this.catalogTotalPages.set(totalPages);
          this.catalogLoading.set(false);
        },
        error: () => {
          // Rows of this section read before stay; another section's rows do not.
          if (this.catalogRowsOf !== (section?.id ?? null)) this.catalogRows.set([]);
          this.catalogLoadFailed.set(true);
          this.catalogLoading.set(false);
          this.toast.error(
            `Não foi possível carregar ${(sectionLabels[section?.id ?? ''] ?? '').toLowerCase()}.`,
          );
        },
      },
    );
  }

  onCatalogSearch(text: string): void {
    this.catalogSearch.set(text);
    this.loadCatalog(1);
  }

  setCatalogSort(sort: string): void {
    this.catalogSort.set(sort);
    this.loadCatalog(1);
  }

  /** Whether the catalog dialog may close: false keeps it open with what was typed. */
  readonly catalogSaving = signal(false);

  createCatalog(record: Record<string, unknown>): void {
    this.writeCatalog(record, null);
  }

  editCatalog(record: Record<string, unknown>): void {
    this.writeCatalog(record, Number(record['id']));
  }

  private writeCatalog(record: Record<string, unknown>, id: number | null): void {
    if (this.catalogSaving()) return;
    const resource = this.catalogResource();
    const { id: _id, __error: _error, ...rest } = record;
    const body = buildCatalogPayload(rest, resource);
    this.catalogLoading.set(true);
    this.catalogSaving.set(true);
    const request =
      id === null
        ? this.api.createResource(resource, body)
        : this.api.updateResource(resource, id, body);
    request.pipe(takeUntilDestroyed(this.destroyRef)).subscribe({
      next: () => {
        this.catalogSaving.set(false);
        this.catalog()?.closeDialog();
        this.toast.success(
          `Registro ${id === null ? 'criado com sucesso' : 'atualizado com sucesso'}.`,
        );
        this.loadCatalog();
        this.loadCounters();
      },
      error: (error: unknown) => {
        this.catalogSaving.set(false);
        this.catalogLoading.set(false);
        this.toast.error(readCustomerApiError(error, 'Não foi possível salvar este registro.'));
      },
    });
  }

  private readonly catalog = viewChild(CustomerCatalogComponent);

  /** A category or tag being removed: the delete buttons wait for its answer. */
  readonly catalogRemoving = signal(false);

  deleteCatalog(row: Record<string, unknown>): void {
    if (!this.canDelete() || this.catalogRemoving()) return;
    this.catalogRemoving.set(true);
    this.api
      .deleteResource(this.catalogResource(), Number(row['id']))
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: () => {
          this.catalogRemoving.set(false);
          this.toast.success('Registro removido.');
          this.loadCatalog();
          this.loadCounters();
        },
        error: () => {
          this.catalogRemoving.set(false);
          this.toast.error('Não foi possível remover o registro.');
        },
      });
  }

  onLayoutSaved(): void {
    this.loadCatalog();
  }
}
