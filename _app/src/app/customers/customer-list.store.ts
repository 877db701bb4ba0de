import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed, toSignal } from '@angular/core/rxjs-interop';
import { Router } from '@angular/router';
import { EMPTY, catchError, map, of, switchMap } from 'rxjs';
import { Customer, CustomerCustomField } from '../core/api/customer.models';
import { CustomersApiService } from '../core/api/customers-api.service';
import { OnlineStatus } from '../core/offline/online-status';
import { linkBase } from '../core/routing/workspace-url';
import { SyncService } from '../core/offline/sync.service';
import { AuthStore } from '../core/session/auth-store';
import { ToastService } from '../core/toast/toast.service';
import { editSession } from '../shared/edit-session';
import { FormLayoutDocument } from '../shared/form-layout/form-layout.models';
import { DecimalFieldScope } from '../shared/forms';
import { NewestAnswer } from '../shared/registry/newest-answer';
import { readPage } from '../shared/registry/page-answer';
import { registryLoading } from '../shared/registry/registry-loading';
import { registryPageState, registryPaging } from '../shared/registry/registry-page-state';
import { RegistrySelection } from '../shared/registry/registry-selection';
import { customFieldValuesOf } from '../shared/registry/save-record-then-values';
import { lastPageInstead } from '../shared/utils/last-page';
import {
  customerFormAccess,
  loadCustomerFormContext,
  readCustomerValues,
} from './customer-form-context';
import {
  CustomerFormModel,
  customerFormFrom,
  customerSaveBody,
  heldOrChangedBody,
  newCustomerForm,
} from './customer-form.model';
import { customerRecordUrl, newCustomerUrl } from './customer-sections';
import {
  defaultCustomerFormLayout,
  isHeavyCustomerForm,
  normalizeCustomerLayout,
  resolveCustomerFormTabs,
} from './customer-form-layout';
import {
  CustomerRow,
  PendingCustomerAction,
  RegistryBulkAction,
  bulkAffected,
  bulkToast,
  confirmTexts,
  customerFigures,
} from './customer-list.logic';
import { saveCustomer } from './customer-save';

/** The customer registry of one visit: its page of rows, toolbar state, selection and dialogs. */
@Injectable()
export class CustomerListStore {
  private readonly api = inject(CustomersApiService);
  private readonly auth = inject(AuthStore);
  private readonly toast = inject(ToastService);
  private readonly numberFields = inject(DecimalFieldScope);
  private readonly sync = inject(SyncService);
  private readonly online = inject(OnlineStatus).online;
  private readonly router = inject(Router);
  private readonly destroyRef = inject(DestroyRef);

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
  readonly listPage = registryPageState(this);
  readonly paging = registryPaging(this, (page) => this.load(page));
  readonly statusFilter = signal('');
  readonly baseTypeFilter = signal('');
  readonly sort = signal('-created_at');
  readonly selection = new RegistrySelection<number>(() =>
    this.rows()
      .map((row) => Number(row.id))
      .filter((id) => Number.isFinite(id)),
  );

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
  readonly busy = signal(false);
  readonly typeCount = signal(0);
  readonly tagCount = signal(0);
  readonly detailRow = signal<CustomerRow | null>(null);
  readonly commandOpen = signal(false);
  readonly transferMode = signal<'import' | 'export' | null>(null);

  readonly canCreate = computed(() => this.can('customers.create'));
  readonly canUpdate = computed(() => this.can('customers.update'));
  readonly canDelete = computed(() => this.can('customers.delete'));

  private readonly url = toSignal(this.router.events.pipe(map(() => this.router.url)), {
    initialValue: this.router.url,
  });
  readonly base = computed(() =>
    linkBase(this.url(), this.auth.activeUserIndex(), this.auth.activeOrganizationIndex()),
  );

  /** Whether a list page has been read (its rows and total then stand). */
  readonly pageRead = signal(false);
  /** Whether the base's total has been read, from a list page or the one-row count. */
  private readonly totalRead = signal(false);
  readonly countLoading = signal(false);
  readonly figures = computed(() =>
    customerFigures(
      this.totalRead() ? this.total() : null,
      this.pageRead() ? this.rawRows() : null,
      this.rows(),
    ),
  );
  readonly formTabs = computed(() => resolveCustomerFormTabs(this.layout(), this.customFields()));
  readonly confirm = computed(() => {
    const pending = this.pendingAction();
    return pending ? confirmTexts(pending) : null;
  });
  readonly transferFilters = computed(() => ({
    search: this.search(),
    status: this.statusFilter(),
    base_type: this.baseTypeFilter(),
  }));

  /** The quick dialog's custom values as read for the row it edits: saved only once read. */
  readonly quickSession = editSession<'values'>(['values']);
  readonly quickReadFailures = {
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

  /** The quick form as it opened for the row being edited. */
  private openedForm: CustomerFormModel = newCustomerForm();
  private readonly listRequest = new NewestAnswer(this.destroyRef);

  constructor() {
    this.loadCounters();
    loadCustomerFormContext(this);
  }

  private can(code: string): boolean {
    return this.auth.can(code);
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
            const last = lastPageInstead(page, raw.length, total, totalPages);
            if (last !== null) {
              this.load(last);
              return EMPTY;
            }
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

  setFilters(filters: { status: string; baseType: string }): void {
    this.statusFilter.set(filters.status);
    this.baseTypeFilter.set(filters.baseType);
    this.load(1);
  }

  /** The base's total for the banner, stats and tab badge while another section is open. */
  countCustomers(): void {
    this.countLoading.set(true);
    this.api
      .list(1, 1)
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: (answer) => {
          this.countLoading.set(false);
          if (this.pageRead()) return;
          this.total.set(readPage(answer).total);
          this.totalRead.set(true);
        },
        error: () => this.countLoading.set(false),
      });
  }

  /** The counters of the categories and tags tabs. */
  loadCounters(): void {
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
    if (this.busy()) return;
    this.dialogOpen.set(false);
    this.editing.set(null);
  }

  save(): void {
    if (this.busy() || !this.quickSession.canSave()) return;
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
    this.busy.set(true);
    // Leaving the page does not cut the save short: its values still go, and its outcome shows.
    this.quickSession.save(
      () => saveCustomer(this.api, this.toast, editing?.id, body, values),
      (outcome) => {
        this.busy.set(false);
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

  askBulkArchive(): void {
    this.ask('archive', this.selection.ids(), null);
  }

  askBulkDelete(): void {
    this.ask('delete', this.selection.ids(), null);
  }

  private ask(action: RegistryBulkAction, ids: number[], label: string | null): void {
    const valid = ids.filter((id) => Number.isFinite(id));
    if (!this.canDelete() || valid.length === 0) return;
    this.pendingAction.set({ action, ids: valid, label });
  }

  cancelAction(): void {
    if (!this.busy()) this.pendingAction.set(null);
  }

  executeAction(): void {
    const pending = this.pendingAction();
    if (!pending || this.busy()) return;
    this.busy.set(true);
    this.api
      .bulk(pending.action, pending.ids)
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: (answer) => {
          this.busy.set(false);
          this.pendingAction.set(null);
          this.toast.success(bulkToast(pending.action, bulkAffected(answer, pending.ids.length)));
          // The same rows read again keep their ticks otherwise.
          this.selection.clear();
          this.load();
        },
        error: () => {
          this.busy.set(false);
          this.pendingAction.set(null);
          this.toast.error('Não foi possível concluir a operação.');
        },
      });
  }

  // ---- Drawer, sync and transfer ----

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
}
