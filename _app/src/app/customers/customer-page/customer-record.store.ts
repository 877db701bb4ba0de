import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed, toSignal } from '@angular/core/rxjs-interop';
import { Router } from '@angular/router';
import { Observable, catchError, forkJoin, map, of } from 'rxjs';
import {
  Customer,
  CustomerConsent,
  CustomerCustomField,
  CustomerRelated,
} from '../../core/api/customer.models';
import { CustomersApiService } from '../../core/api/customers-api.service';
import { MembersService } from '../../core/api/members.service';
import { linkBase } from '../../core/routing/workspace-url';
import { AuthStore } from '../../core/session/auth-store';
import { ToastService } from '../../core/toast/toast.service';
import { editSession } from '../../shared/edit-session';
import { FormLayoutDocument } from '../../shared/form-layout/form-layout.models';
import { DecimalFieldScope } from '../../shared/forms';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { customFieldValuesOf } from '../../shared/registry/save-record-then-values';
import { saveBlob } from '../../shared/utils/save-blob';
import {
  customerFormAccess,
  loadCustomerFormContext,
  readCustomerValues,
} from '../customer-form-context';
import { saveCustomer } from '../customer-save';
import {
  CustomerFormModel,
  customerFormFrom,
  customerSaveBody,
  newCustomerForm,
  readCustomerApiError,
} from '../customer-form.model';
import {
  CustomerRecordTab,
  customerRecordTabOf,
  customerRecordUrl,
  visibleDetailTabs,
} from '../customer-sections';
import {
  CustomerRelatedSchema,
  PickerOption,
  buildRelatedPayload,
  relatedSchemaOf,
  toPickerOptions,
} from '../customer-related-schema';
import { buildConsentBody, consentIsGranted, consentPurposes } from '../customer-consents';
import {
  defaultCustomerFormLayout,
  normalizeCustomerLayout,
  resolveCustomerFormTabs,
} from '../customer-form-layout';
import {
  auditAuthor,
  memberNamesOf,
  missingRelatedFields,
  newestFirst,
  relatedDialogFields,
} from './customer-page.logic';

type Row = Record<string, unknown>;
const RELATED: readonly CustomerRelated[] = [
  'types',
  'identifiers',
  'addresses',
  'contacts',
  'tags',
  'relationships',
  'notes',
  'audit',
];

/** One customer being read and edited on its record page, or a new one being created. */
@Injectable()
export class CustomerRecordStore {
  private readonly api = inject(CustomersApiService);
  private readonly members = inject(MembersService);
  private readonly auth = inject(AuthStore);
  private readonly toast = inject(ToastService);
  private readonly numberFields = inject(DecimalFieldScope);
  private readonly router = inject(Router);
  private readonly destroyRef = inject(DestroyRef);

  readonly record = signal<Customer | null>(null);
  readonly isCreate = signal(false);
  readonly form = signal<CustomerFormModel | null>(null);
  readonly identifierValue = signal('');
  private shownIdentifier = '';
  readonly customValues = signal<Record<string, unknown>>({});
  readonly customFields = signal<CustomerCustomField[]>([]);
  readonly layout = signal<FormLayoutDocument>(normalizeCustomerLayout(defaultCustomerFormLayout));
  readonly activeFormTabIndex = signal(0);
  readonly tab = signal<CustomerRecordTab>('overview');
  readonly loading = signal(false);
  /** Sub-record writes (the dialogs); the record's own save runs in `session`. */
  readonly busy = signal(false);
  /** The record and its custom values as read in this visit; the record's save goes through it. */
  readonly session = editSession<'record' | 'values'>(['record', 'values']);
  readonly readFailures = {
    values: 'Não foi possível carregar os campos personalizados deste cliente.',
  };
  readonly cachedText =
    'Este cliente veio da cópia guardada neste dispositivo e pode estar desatualizado: ele só pode ser salvo depois de lido do servidor.';
  readonly loadError = signal<string | null>(null);
  readonly related = signal<Record<string, Row[]>>({});
  readonly consents = signal<CustomerConsent[]>([]);
  readonly revealedIdentifiers = signal<Record<string, string>>({});
  readonly editingRelated = signal<Row | null>(null);
  readonly pendingDeleteRelated = signal<{
    row: Row;
    schema: CustomerRelatedSchema;
    id: number;
  } | null>(null);
  readonly categoryOptions = signal<PickerOption[]>([]);
  readonly tagOptions = signal<PickerOption[]>([]);
  readonly customerOptions = signal<PickerOption[]>([]);
  readonly memberNames = signal<Record<string, string>>({});

  private readonly url = toSignal(this.router.events.pipe(map(() => this.router.url)), {
    initialValue: this.router.url,
  });
  readonly base = computed(() =>
    linkBase(this.url(), this.auth.activeUserIndex(), this.auth.activeOrganizationIndex()),
  );
  readonly listUrl = computed(() => `${this.base()}/customers`);
  readonly canCreateCustomer = computed(() => this.can('customers.create'));
  readonly canUpdateCustomer = computed(() => this.can('customers.update'));
  readonly canRevealIdentifiers = computed(() => this.can('customers.identifiers.reveal'));
  readonly canManageConsent = computed(() => this.can('customers.consent.manage'));
  readonly tabs = computed(() => visibleDetailTabs((p) => this.can(p)));
  readonly formTabs = computed(() => resolveCustomerFormTabs(this.layout(), this.customFields()));
  readonly activeFormTab = computed(() => this.formTabs()[this.activeFormTabIndex()] ?? null);
  readonly formTabStrip = computed(() =>
    this.formTabs().map((formTab, i) => ({ id: i, label: formTab.name })),
  );
  readonly schema = computed(() => relatedSchemaOf(this.tab()));
  readonly canWriteRelated = computed(() => {
    const schema = this.schema();
    return !!schema && this.can(schema.permission);
  });
  readonly relatedRows = computed(() => {
    const rows = this.related()[this.tab()] ?? [];
    return this.tab() === 'notes' ? newestFirst(rows) : rows;
  });
  readonly auditRows = computed(() => newestFirst(this.related()['audit'] ?? []));
  readonly dialogFields = computed(() => {
    const schema = this.schema();
    if (!schema) return [];
    const id = this.record()?.id;
    return relatedDialogFields(schema, {
      ...(schema.resource === 'types' ? { customer_type_id: this.categoryOptions() } : {}),
      ...(schema.resource === 'tags' ? { tag_id: this.tagOptions() } : {}),
      ...(schema.resource === 'relationships'
        ? { target_customer_id: this.customerOptions().filter((o) => o.id !== Number(id)) }
        : {}),
    });
  });
  readonly dialogTitle = computed(() => {
    const schema = this.schema();
    const editing = this.editingRelated();
    return `${editing?.['id'] !== undefined ? 'Editar' : 'Adicionar'} ${(schema?.label ?? '').toLowerCase()}`;
  });
  readonly dialogDescription = computed(
    () => `Os dados serão vinculados a ${this.record()?.display_name || 'este cliente'}.`,
  );
  readonly consentLines = computed(() =>
    consentPurposes.map((purpose) => {
      const consent = this.consents().find((c) => c.purpose === purpose.value) ?? null;
      return { purpose, consent, granted: consentIsGranted(consent) };
    }),
  );

  private readonly formAccess = customerFormAccess(
    this.form,
    this.customValues,
    this.identifierValue,
    (key) => this.session.edit(key),
  );
  readonly formSources = this.formAccess.sources;
  readonly valueOf = this.formAccess.valueOf;
  readonly setValueOf = this.formAccess.setValueOf;

  private loadedId: number | null = null;
  /** The sub-record as the edit dialog opened with it. */
  private shownRelated: Row = {};
  /** What the customer shown still waits for; another customer (or create mode) drops it. */
  private readonly loads = new NewestAnswer(this.destroyRef);

  constructor() {
    loadCustomerFormContext(this);
    this.loadPickers();
  }

  private can(code: string): boolean {
    return this.auth.can(code);
  }

  /** A tab change keeps what was typed; only another customer (or create mode) loads afresh. */
  applyRoute(id: string | null, section: string | null): void {
    this.tab.set(customerRecordTabOf(section));
    if (id === null || id === 'new') {
      if (!this.isCreate()) this.startCreate();
      return;
    }
    const n = Number(id);
    if (!Number.isInteger(n) || n <= 0) return;
    if (n !== this.loadedId || this.isCreate()) this.load(n);
  }

  startCreate(): void {
    this.loads.cancel();
    this.loadedId = null;
    this.isCreate.set(true);
    this.record.set(null);
    this.related.set({});
    this.customValues.set({});
    this.revealedIdentifiers.set({});
    this.identifierValue.set('');
    this.shownIdentifier = '';
    this.activeFormTabIndex.set(0);
    this.loadError.set(null);
    this.loading.set(false);
    this.session.reset(['record', 'values']);
    this.form.set(newCustomerForm());
  }

  load(id: number): void {
    this.loads.cancel();
    this.loadedId = id;
    this.isCreate.set(false);
    this.loading.set(true);
    this.loadError.set(null);
    this.revealedIdentifiers.set({});
    this.activeFormTabIndex.set(0);
    this.customValues.set({});
    this.session.reset();
    this.session.read(
      'record',
      () => this.api.getCustomer(id),
      (answer) => {
        const record = answer?.data ?? null;
        this.record.set(record);
        // A fresh read after the offline copy keeps the fields the user changed meanwhile.
        const shown = this.form() ?? ({} as CustomerFormModel);
        this.form.set(record ? this.session.keepEdits(customerFormFrom(record), shown) : null);
        this.shownIdentifier = String(record?.primaryIdentifier?.value ?? '');
        this.identifierValue.set(this.shownIdentifier);
        this.loading.set(false);
        this.loadError.set(null);
        this.loadRelated(id);
      },
      () => {
        this.loading.set(false);
        this.loadError.set('Cliente não encontrado.');
        this.record.set(null);
      },
    );
    readCustomerValues(this.session, 'values', this.api, id, this.customValues);
  }

  /** Retries the record's read after a failure. */
  retryRecord(): void {
    this.loading.set(true);
    this.session.retry('record');
  }

  loadRelated(id: number): void {
    this.related.set({});
    const list = (related: CustomerRelated): Observable<Row[]> =>
      this.api.listCustomerResource<Row>(id, related).pipe(
        map((answer) => (Array.isArray(answer?.data) ? answer.data : [])),
        catchError(() => of([] as Row[])),
      );
    const allowed = (related: CustomerRelated) =>
      related === 'notes'
        ? this.can('customers.notes.read')
        : related === 'audit'
          ? this.can('customers.audit.read')
          : true;
    const lists = Object.fromEntries(
      RELATED.map((r) => [r, allowed(r) ? list(r) : of([] as Row[])]),
    );
    this.loads.add(forkJoin(lists), (rows) => this.related.set(rows));
    this.loadConsents(id);
  }

  loadConsents(id: number): void {
    this.loads.add(this.api.listConsents(id), {
      next: (answer) => this.consents.set(Array.isArray(answer?.data) ? answer.data : []),
      error: () => this.consents.set([]),
    });
  }

  loadPickers(): void {
    const rows = (source: Observable<{ data?: unknown }>) =>
      source.pipe(
        map((answer) => (Array.isArray(answer?.data) ? (answer.data as Row[]) : [])),
        catchError(() => of([] as Row[])),
        takeUntilDestroyed(this.destroyRef),
      );
    rows(this.api.listResource('customer-types', 1, 100)).subscribe((r) =>
      this.categoryOptions.set(toPickerOptions(r, 'Nenhuma categoria cadastrada')),
    );
    rows(this.api.listResource('tags', 1, 100)).subscribe((r) =>
      this.tagOptions.set(toPickerOptions(r, 'Nenhuma tag cadastrada')),
    );
    rows(this.api.list(1, 100, null, null, null, '-created_at')).subscribe((r) =>
      this.customerOptions.set(
        r
          .map((c) => ({ id: Number(c['id']), label: String(c['display_name'] ?? '') }))
          .filter((o) => Number.isFinite(o.id) && o.id > 0),
      ),
    );
    // The member names only serve the history tab.
    if (!this.can('customers.audit.read')) return;
    this.members
      .getMembers(1, 100)
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: (page) => this.memberNames.set(memberNamesOf(page.data as unknown as Row[])),
        error: () => undefined,
      });
  }

  setTab(tab: CustomerRecordTab): void {
    this.tab.set(tab);
    const id = this.isCreate() ? 'new' : (this.record()?.id ?? this.loadedId ?? 'new');
    void this.router.navigateByUrl(customerRecordUrl(this.base(), id, tab));
  }

  setFormTab(index: number): void {
    this.activeFormTabIndex.set(Math.max(0, Math.min(index, this.formTabs().length - 1)));
  }

  save(): void {
    const form = this.form();
    if (!form || this.busy() || !this.session.canSave()) return;
    if (this.numberFields.holdsSave()) return;
    if (String(form.display_name ?? '').trim() === '') {
      this.toast.error('Informe o nome do cliente.');
      return;
    }
    const record = this.record();
    const creating = this.isCreate() || !record;
    if (creating ? !this.canCreateCustomer() : !this.canUpdateCustomer()) {
      this.toast.error('Você não tem permissão para alterar clientes.');
      return;
    }
    const body = customerSaveBody(form, this.identifierValue(), this.shownIdentifier);
    const values = customFieldValuesOf(this.customValues());
    // Leaving the page does not cut the save short: its values still go, and its outcome shows.
    this.session.save(
      () => saveCustomer(this.api, this.toast, creating ? undefined : record!.id, body, values),
      (outcome) => {
        if (outcome.kind === 'record-failed') return;
        if (outcome.kind === 'saved')
          this.toast.success(creating ? 'Cliente criado.' : 'Cliente atualizado.');
        if (this.session.closed || outcome.id <= 0) return;
        // The saved record is read back, so a created customer is updated by the next save.
        this.load(outcome.id);
        void this.router.navigateByUrl(customerRecordUrl(this.base(), outcome.id, 'overview'));
      },
    );
  }

  goToList(): void {
    void this.router.navigateByUrl(this.listUrl());
  }

  // ---- Sub-records ----

  openNewRelated(): void {
    const values: Row = {};
    for (const field of this.dialogFields()) {
      if (field.type === 'picker' && field.options?.length)
        values[field.key] = field.options[0].value;
    }
    this.shownRelated = {};
    this.editingRelated.set(values);
  }

  openEditRelated(row: Row): void {
    const schema = this.schema();
    if (!schema) return;
    const values: Row = { id: row['id'] };
    for (const field of schema.fields) values[field.key] = row[field.key] ?? '';
    this.shownRelated = { ...values };
    this.editingRelated.set(values);
  }

  cancelRelated(): void {
    if (!this.busy()) this.editingRelated.set(null);
  }

  setRelatedField(key: string, value: unknown): void {
    this.editingRelated.update((values) => (values ? { ...values, [key]: value } : values));
  }

  saveRelated(): void {
    const schema = this.schema();
    const values = this.editingRelated();
    const id = this.record()?.id;
    if (!schema || !values || id === undefined || this.busy()) return;
    const missing = missingRelatedFields(schema, values);
    if (missing.length > 0) {
      this.toast.error(`Preencha: ${missing.join(', ')}.`);
      return;
    }
    const body = buildRelatedPayload(schema, values, this.shownRelated);
    const relatedId = values['id'];
    const editing = relatedId !== undefined && relatedId !== null && relatedId !== '';
    this.busy.set(true);
    const request = editing
      ? this.api.updateCustomerResource(id, schema.resource, relatedId as number, body)
      : this.api.createCustomerResource(id, schema.resource, body);
    request.pipe(takeUntilDestroyed(this.destroyRef)).subscribe({
      next: () => {
        this.busy.set(false);
        this.editingRelated.set(null);
        this.toast.success(editing ? 'Registro atualizado.' : 'Registro criado.');
        this.loadRelated(Number(id));
      },
      error: (error: unknown) => {
        this.busy.set(false);
        this.toast.error(readCustomerApiError(error, 'Não foi possível salvar o registro.'));
      },
    });
  }

  requestDeleteRelated(row: Row): void {
    const schema = this.schema();
    const id = Number(row['id']);
    if (!schema || !Number.isFinite(id) || id <= 0) return;
    this.pendingDeleteRelated.set({ row, schema, id });
  }

  cancelDeleteRelated(): void {
    if (!this.busy()) this.pendingDeleteRelated.set(null);
  }

  confirmDeleteRelated(): void {
    const pending = this.pendingDeleteRelated();
    const id = this.record()?.id;
    if (!pending || id === undefined || this.busy()) return;
    this.busy.set(true);
    this.api
      .deleteCustomerResource(id, pending.schema.resource, pending.id)
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: () => {
          this.busy.set(false);
          this.pendingDeleteRelated.set(null);
          this.toast.success('Registro removido.');
          this.loadRelated(Number(id));
        },
        error: (error: unknown) => {
          this.busy.set(false);
          this.pendingDeleteRelated.set(null);
          this.toast.error(readCustomerApiError(error, 'Não foi possível remover o registro.'));
        },
      });
  }

  revealIdentifier(row: Row): void {
    const id = this.record()?.id;
    const identifierId = Number(row['id']);
    if (!this.canRevealIdentifiers() || id === undefined || !(identifierId > 0)) return;
    this.api
      .revealIdentifier(id, identifierId)
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: (answer) => {
          const value = String(answer?.data?.value ?? '');
          if (value)
            this.revealedIdentifiers.update((map) => ({ ...map, [String(identifierId)]: value }));
        },
        error: (error: unknown) =>
          this.toast.error(
            readCustomerApiError(error, 'Não foi possível revelar o identificador.'),
          ),
      });
  }

  revealedOf(row: Row): string | undefined {
    return this.revealedIdentifiers()[String(row['id'])];
  }

  // ---- History and privacy ----

  auditAuthor(row: Row): string {
    return auditAuthor(row, this.memberNames());
  }

  /** A consent being recorded: each is a legal record, so its buttons wait for the answer. */
  readonly consentBusy = signal(false);

  setConsent(purpose: string, status: 'granted' | 'revoked'): void {
    const id = this.record()?.id;
    if (!this.canManageConsent() || id === undefined || this.consentBusy()) return;
    this.consentBusy.set(true);
    this.api
      .setConsent(id, buildConsentBody(purpose, status, '1.0', 'ui'))
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: () => {
          this.consentBusy.set(false);
          this.toast.success(
            status === 'granted' ? 'Consentimento concedido.' : 'Consentimento revogado.',
          );
          this.loadConsents(Number(id));
        },
        error: (error: unknown) => {
          this.consentBusy.set(false);
          this.toast.error(
            readCustomerApiError(error, 'Não foi possível registrar o consentimento.'),
          );
        },
      });
  }

  exportCustomer(): void {
    const id = this.record()?.id;
    if (id === undefined) return;
    this.api
      .exportCustomer(id)
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: (blob) => {
          saveBlob(blob, `cliente-${id}.json`);
          this.toast.success('Exportação concluída.');
        },
        error: (error: unknown) =>
          this.toast.error(readCustomerApiError(error, 'Não foi possível exportar.')),
      });
  }
}
