import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { Router } from '@angular/router';
import { type Observable, catchError, map, of } from 'rxjs';

import type {
  CustomFieldDefinition,
  CustomFieldValueData,
} from '../../core/api/custom-field.models';
import type {
  Supplier,
  SupplierAddress,
  SupplierBankAccount,
  SupplierContact,
  SupplierInput,
  SupplierRelated,
} from '../../core/api/supplier.models';
import { SuppliersApiService } from '../../core/api/suppliers-api.service';
import { OrganizationSettingsApiService } from '../../core/api/organization-settings-api.service';
import { ToastService } from '../../core/toast/toast.service';
import { customFieldRefsOf } from '../../shared/form-layout/form-layout';
import {
  answerId,
  customFieldValuesOf,
  missingRequired,
  NewestAnswer,
  saveRecordThenValues,
  type RelatedValues,
} from '../../shared/registry';
import type { FormLayoutDocument } from '../../shared/form-layout/form-layout.models';
import { editSession } from '../../shared/edit-session';
import { SupplierAccess } from '../supplier-access';
import { emptySupplierForm, supplierFormOf } from '../supplier-form';
import { SUPPLIER_LAYOUT_KEY, SUPPLIER_LAYOUT_MODULE } from '../supplier-form-layout';
import { isEmptyValue, orderedCustomFields, supplierRoute } from './supplier-fields';
import { type RelatedKind, relatedKinds } from './supplier-related';
import { SupplierValuesHandoff } from './supplier-values-handoff';

export type SupplierTab = 'general' | 'commercial' | 'contacts' | 'addresses' | 'bank' | 'notes';

export const supplierTabs: readonly { id: SupplierTab; label: string }[] = [
  { id: 'general', label: 'Geral' },
  { id: 'commercial', label: 'Comercial' },
  { id: 'contacts', label: 'Contatos' },
  { id: 'addresses', label: 'Endereços' },
  { id: 'bank', label: 'Dados bancários' },
  { id: 'notes', label: 'Observações' },
];

/**
 * The record a save leaves on the page: the answer's `data` when it has one, else the record as
 * sent (an answer of 204 or `{}`); null when a create names no id.
 */
export function savedRecord(
  before: Supplier | null,
  sent: SupplierInput,
  answered: Supplier | null | undefined,
  id: number,
): Supplier | null {
  if (id <= 0) return null;
  return { ...before, ...sent, ...(answered ?? {}), id };
}

const listOf = <T>(answer: { data?: T[] } | null | undefined): T[] =>
  Array.isArray(answer?.data) ? answer.data : [];

/** One supplier being read and edited on its record page, or a new one. */
@Injectable()
export class SupplierRecordStore {
  private readonly api = inject(SuppliersApiService);
  private readonly settings = inject(OrganizationSettingsApiService);
  private readonly toast = inject(ToastService);
  private readonly router = inject(Router);
  private readonly access = inject(SupplierAccess);
  private readonly handoff = inject(SupplierValuesHandoff);

  // Answers for a supplier the page no longer shows are dropped.
  private readonly loads = new NewestAnswer(inject(DestroyRef));

  readonly record = signal<Supplier | null>(null);
  readonly form = signal<SupplierInput>(emptySupplierForm());
  readonly loading = signal(true);
  /** The supplier and its custom values as read in this visit; the supplier's save goes through it. */
  readonly session = editSession<'record' | 'values'>(['record', 'values']);
  readonly busy = this.session.busy;
  readonly archiveBusy = signal(false);
  readonly isCreate = signal(false);
  readonly loadError = signal<string | null>(null);
  readonly tab = signal<SupplierTab>('general');
  readonly contacts = signal<SupplierContact[]>([]);
  readonly addresses = signal<SupplierAddress[]>([]);
  readonly bankAccounts = signal<SupplierBankAccount[]>([]);
  readonly customFields = signal<CustomFieldDefinition[]>([]);
  readonly customFieldsLoading = signal(true);
  readonly customValues = signal<Readonly<Record<string, CustomFieldValueData>>>({});
  readonly layoutOrder = signal<string[]>([]);

  // The sub-record dialog (one at a time) and the row waiting for its delete confirmation.
  readonly relatedKind = signal<RelatedKind | null>(null);
  readonly relatedEditingId = signal<number | null>(null);
  readonly relatedForm = signal<RelatedValues>({});
  readonly relatedBusy = signal(false);
  readonly relatedToRemove = signal<{ kind: RelatedKind; id: number } | null>(null);
  readonly relatedRemoveBusy = signal(false);

  readonly canCreate = computed(() => this.access.allowed('suppliers.create'));
  readonly canUpdate = computed(() => this.access.allowed('suppliers.update'));
  readonly canDelete = computed(() => this.access.allowed('suppliers.delete'));
  readonly canManageContacts = computed(() => this.access.allowed('suppliers.contacts.manage'));
  readonly canManageAddresses = computed(() => this.access.allowed('suppliers.addresses.manage'));
  readonly canManageBank = computed(() => this.access.allowed('suppliers.bank.manage'));
  readonly canWrite = computed(
    () =>
      this.record()?.is_archived !== true &&
      (this.isCreate() ? this.canCreate() : this.canUpdate()),
  );
  readonly orderedFields = computed(() =>
    orderedCustomFields(this.customFields(), this.layoutOrder()),
  );

  base(): string {
    return this.access.base();
  }

  /** Applies the route: the tab, then the supplier, unless it is the one already shown. */
  applyRoute(id: string | null, section: string | null): void {
    if (section && supplierTabs.some((t) => t.id === section)) this.tab.set(section as SupplierTab);
    const route = supplierRoute(id);
    if (route.mode === 'create') {
      this.loads.cancel();
      this.isCreate.set(true);
      this.loading.set(false);
      this.loadError.set(null);
      this.record.set(null);
      this.session.reset(['record', 'values']);
      this.form.set(emptySupplierForm());
      this.customValues.set({});
      return;
    }
    if (route.mode === 'invalid') {
      this.loads.cancel();
      this.session.reset();
      this.isCreate.set(false);
      this.loading.set(false);
      this.record.set(null);
      this.loadError.set('Fornecedor não encontrado.');
      return;
    }
    this.isCreate.set(false);
    // A tab change of the same supplier keeps its unsaved edits.
    if (this.record()?.id === route.id && !this.loadError()) return;
    this.load(route.id);
  }

  load(id: number): void {
    const isNewest = this.loads.begin();
    const held = this.handoff.take(id);
    this.loading.set(true);
    this.loadError.set(null);
    this.session.reset();
    this.customValues.set({ ...held });
    this.session.read(
      'record',
      () => this.api.get(id),
      (answer) => {
        const record = answer?.data ?? null;
        this.record.set(record);
        // A fresh read after the offline copy keeps the fields the user changed meanwhile.
        this.form.set(this.session.keepEdits(supplierFormOf(record), this.form()));
        this.loading.set(false);
        this.loadError.set(null);
        if (isNewest()) this.loadRelated();
      },
      () => {
        this.loading.set(false);
        this.loadError.set('Não foi possível carregar este fornecedor.');
      },
    );
    this.loadCustomValues(id, held);
  }

  /** Retries the supplier's read after a failure. */
  retryRecord(): void {
    this.loading.set(true);
    this.session.retry('record');
  }

  loadRelated(): void {
    const id = this.record()?.id;
    if (id === undefined) return;
    const read = <T>(kind: SupplierRelated): Observable<T[]> =>
      this.api.listRelated<T>(id, kind).pipe(
        map((answer) => listOf<T>(answer)),
        catchError(() => of([] as T[])),
      );
    this.loads.add(read<SupplierContact>('contacts'), (rows) => this.contacts.set(rows));
    this.loads.add(read<SupplierAddress>('addresses'), (rows) => this.addresses.set(rows));
    this.loads.add(read<SupplierBankAccount>('bank-accounts'), (rows) =>
      this.bankAccounts.set(rows),
    );
  }

  loadCustomFields(): void {
    this.customFieldsLoading.set(true);
    this.api.customFields().subscribe({
      next: (answer) => {
        this.customFields.set(listOf(answer));
        this.customFieldsLoading.set(false);
      },
      error: () => {
        this.customFields.set([]);
        this.customFieldsLoading.set(false);
      },
    });
  }

  loadLayoutOrder(): void {
    this.settings.load<FormLayoutDocument>(SUPPLIER_LAYOUT_MODULE, SUPPLIER_LAYOUT_KEY).subscribe({
      next: (layout) => this.layoutOrder.set(customFieldRefsOf(layout)),
      error: () => this.layoutOrder.set([]),
    });
  }

  /**
   * The stored values; `held` are choices not yet stored, which stay on top of them, as do the
   * values the user typed before they answered.
   */
  loadCustomValues(
    id: number,
    held: Readonly<Record<string, CustomFieldValueData>> | null = null,
  ): void {
    this.session.read(
      'values',
      () => this.api.customFieldValues(id),
      (answer) => {
        const values: Record<string, CustomFieldValueData> = {};
        for (const entry of listOf(answer)) values[String(entry.custom_field_id)] = entry.value;
        this.customValues.set(this.session.keepEdits({ ...values, ...held }, this.customValues()));
      },
    );
  }

  update<K extends keyof SupplierInput>(field: K, value: SupplierInput[K]): void {
    this.session.edit(field);
    this.form.update((form) => ({ ...form, [field]: value }));
  }

  setCustomValue(definitionId: number | string, value: CustomFieldValueData): void {
    this.session.edit(String(definitionId));
    this.customValues.update((values) => ({ ...values, [String(definitionId)]: value }));
  }

  setTab(tab: SupplierTab): void {
    this.tab.set(tab);
    const id = this.record()?.id;
    if (id !== undefined) void this.router.navigateByUrl(`${this.base()}/suppliers/${id}/${tab}`);
  }

  /** The first required custom field left empty, or null; an untouched yes-or-no box reads false. */
  missingRequiredField(): CustomFieldDefinition | null {
    const values = this.customValues();
    const yesOrNo = (d: CustomFieldDefinition) =>
      d.field_type === 'BOOLEAN' || d.field_type === 'SWITCH';
    return (
      this.orderedFields().find(
        (d) =>
          d.is_required === true &&
          d.id !== undefined &&
          !yesOrNo(d) &&
          isEmptyValue(values[String(d.id)]),
      ) ?? null
    );
  }

  toggleArchive(): void {
    const record = this.record();
    if (!this.canDelete() || !record?.id || this.archiveBusy()) return;
    const wasArchived = record.is_archived === true;
    this.archiveBusy.set(true);
    this.api.archive(record.id, !wasArchived).subscribe({
      next: () => {
        this.archiveBusy.set(false);
        this.toast.success(wasArchived ? 'Fornecedor restaurado.' : 'Fornecedor arquivado.');
        this.load(record.id!);
      },
      error: () => {
        this.archiveBusy.set(false);
        this.toast.error('Não foi possível atualizar o fornecedor.');
      },
    });
  }

  save(): void {
    if (!this.canWrite() || !this.session.canSave()) return;
    const body: SupplierInput = {
      ...this.form(),
      legal_name: (this.form().legal_name ?? '').trim(),
    };
    if ((body.legal_name ?? '').length < 2) {
      this.toast.error('Informe a razão social do fornecedor.');
      return;
    }
    const missing = this.missingRequiredField();
    if (missing) {
      this.toast.error(`Preencha o campo obrigatório "${missing.name}".`);
      return;
    }
    const record = this.record();
    const recordId = record?.id;
    const creating = recordId === undefined;
    const values = customFieldValuesOf(this.customValues());
    const shownValues = this.customValues();
    // Leaving the page does not cut the save short: its values still go, and its outcome shows.
    this.session.save(
      () =>
        saveRecordThenValues(
          creating ? this.api.create(body) : this.api.update(recordId, body),
          // An update answered without a body still saved this supplier.
          creating ? answerId : () => recordId,
          (id) => (values.length ? this.api.saveCustomFieldValues(id, values) : null),
        ),
      (outcome) => {
        if (outcome.kind === 'record-failed') {
          this.toast.error(
            'Não foi possível salvar o fornecedor. Verifique documento e dados obrigatórios.',
          );
          return;
        }
        const saved = savedRecord(record, body, outcome.answer?.data, outcome.id);
        if (outcome.kind === 'values-failed') {
          this.toast.warning(
            'O fornecedor foi salvo, mas alguns campos personalizados não foram gravados.',
          );
        } else {
          this.toast.success(creating ? 'Fornecedor criado.' : 'Fornecedor atualizado.');
        }
        if (this.session.closed) return;
        if (!saved) {
          // Created, but the answer names no id: the list shows it, a second save here would repeat it.
          void this.router.navigateByUrl(`${this.base()}/suppliers`);
          return;
        }
        // A supplier created with refused values is still this page's record: the next save updates it.
        this.loads.cancel();
        this.record.set(saved);
        this.isCreate.set(false);
        this.form.set(supplierFormOf(saved));
        if (creating) {
          // The new address opens a fresh page; the values the user chose go with it.
          if (outcome.kind === 'values-failed') this.handoff.hold(outcome.id, shownValues);
          void this.router.navigateByUrl(`${this.base()}/suppliers/${outcome.id}/general`);
        }
      },
    );
  }

  // Contacts, addresses and bank accounts.
  canManage(kind: RelatedKind): boolean {
    const allowed =
      kind === 'contacts'
        ? this.canManageContacts()
        : kind === 'addresses'
          ? this.canManageAddresses()
          : this.canManageBank();
    return !!this.record() && this.canWrite() && allowed;
  }

  openRelated(kind: RelatedKind, row?: { id?: number } & Record<string, unknown>): void {
    const spec = relatedKinds[kind];
    this.relatedEditingId.set(row?.id ?? null);
    this.relatedForm.set(row ? { ...spec.defaults(), ...row } : spec.defaults());
    this.relatedKind.set(kind);
  }

  setRelatedValue(key: string, value: unknown): void {
    this.relatedForm.update((form) => ({ ...form, [key]: value }));
  }

  closeRelated(): void {
    if (!this.relatedBusy()) this.relatedKind.set(null);
  }

  saveRelated(): void {
    const kind = this.relatedKind();
    const id = this.record()?.id;
    if (!kind || id === undefined || this.relatedBusy()) return;
    const spec = relatedKinds[kind];
    const form = this.relatedForm();
    if (missingRequired(spec.fields, form).length > 0) return;
    const { id: _rowId, ...body } = form;
    this.relatedBusy.set(true);
    this.api.saveRelated(id, spec.path, body, this.relatedEditingId()).subscribe({
      next: () => {
        this.relatedBusy.set(false);
        this.relatedKind.set(null);
        this.loadRelated();
        this.toast.success(spec.saved);
      },
      error: () => {
        this.relatedBusy.set(false);
        this.toast.error(spec.saveError);
      },
    });
  }

  askRemoveRelated(kind: RelatedKind, rowId: number | undefined): void {
    if (rowId !== undefined) this.relatedToRemove.set({ kind, id: rowId });
  }

  cancelRemoveRelated(): void {
    if (!this.relatedRemoveBusy()) this.relatedToRemove.set(null);
  }

  removeRelated(): void {
    const target = this.relatedToRemove();
    const id = this.record()?.id;
    if (!target || id === undefined || this.relatedRemoveBusy()) return;
    this.relatedRemoveBusy.set(true);
    this.api.deleteRelated(id, relatedKinds[target.kind].path, target.id).subscribe({
      next: () => {
        this.relatedRemoveBusy.set(false);
        this.relatedToRemove.set(null);
        this.loadRelated();
        this.toast.success('Registro removido.');
      },
      error: () => {
        this.relatedRemoveBusy.set(false);
        this.relatedToRemove.set(null);
        this.toast.error('Não foi possível remover o registro.');
      },
    });
  }
}
