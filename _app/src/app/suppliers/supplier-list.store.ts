import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { Router } from '@angular/router';

import type { CustomFieldDefinition } from '../core/api/custom-field.models';
import type { Supplier, SupplierInput } from '../core/api/supplier.models';
import { SuppliersApiService } from '../core/api/suppliers-api.service';
import { ToastService } from '../core/toast/toast.service';
import { ColumnPreference, NewestAnswer, RegistrySelection, readPage } from '../shared/registry';
import { registryLoading } from '../shared/registry/registry-loading';
import { lastPageInstead } from '../shared/utils/last-page';
import { type PendingSupplierAction, bulkToast } from './supplier-bulk';
import { SUPPLIER_COLUMNS_LIST, defaultSupplierColumns, supplierColumns } from './supplier-columns';
import { hasNoTaxId, hasNoTerms, isActiveSupplier } from './supplier-display';
import { SupplierAccess } from './supplier-access';
import { emptySupplierForm, supplierFormOf } from './supplier-form';

/** The supplier registry of one visit: its page of rows, toolbar state, selection and dialogs. */
@Injectable()
export class SupplierListStore {
  private readonly api = inject(SuppliersApiService);
  private readonly toast = inject(ToastService);
  private readonly router = inject(Router);
  private readonly access = inject(SupplierAccess);

  // Only the newest list request may fill the table.
  private readonly listRequest = new NewestAnswer(inject(DestroyRef));

  readonly rows = signal<Supplier[]>([]);
  private readonly listLoad = registryLoading();
  readonly loading = this.listLoad.loading;
  /** The last list read failed: the rows shown (if any) are the ones read before. */
  readonly loadFailed = signal(false);
  readonly total = signal(0);
  readonly page = signal(1);
  readonly totalPages = signal(1);
  readonly pageSize = signal(20);
  readonly search = signal('');
  readonly status = signal('');
  readonly sort = signal('-updated_at');

  readonly dialogOpen = signal(false);
  readonly editing = signal<Supplier | null>(null);
  readonly form = signal<SupplierInput>(emptySupplierForm());
  readonly busy = signal(false);
  readonly drawerOpen = signal(false);
  readonly selected = signal<Supplier | null>(null);
  readonly transferMode = signal<'import' | 'export' | null>(null);
  readonly pendingAction = signal<PendingSupplierAction | null>(null);
  readonly bulkBusy = signal(false);
  readonly customFields = signal<CustomFieldDefinition[]>([]);

  readonly columns = new ColumnPreference({
    list: SUPPLIER_COLUMNS_LIST,
    known: supplierColumns.map((c) => c.key),
    locked: 'legal_name',
    defaults: defaultSupplierColumns,
    max: 4,
  });
  readonly selection = new RegistrySelection<number>(() =>
    this.rows()
      .map((row) => row.id)
      .filter((id): id is number => typeof id === 'number'),
  );

  readonly canCreate = computed(() => this.access.allowed('suppliers.create'));
  readonly canUpdate = computed(() => this.access.allowed('suppliers.update'));
  readonly canDelete = computed(() => this.access.allowed('suppliers.delete'));
  readonly canImport = computed(() => this.access.allowed('suppliers.import'));

  /** Whether a page has been read: before, the banner, strip and panel show placeholders. */
  readonly pageRead = signal(false);

  /** The strip's figures over the page's rows that are not archived; null until a page was read. */
  readonly stats = computed(() => {
    if (!this.pageRead()) return { total: null, active: null, lowStock: null, categories: null };
    const live = this.rows().filter((row) => !row.is_archived);
    return {
      total: this.total(),
      active: live.filter(isActiveSupplier).length,
      lowStock: live.filter(hasNoTerms).length,
      categories: live.filter(hasNoTaxId).length,
    };
  });

  base(): string {
    return this.access.base();
  }

  load(page = this.page()): void {
    this.listLoad.start();
    this.page.set(page);
    this.listRequest.run(
      this.api.list(page, this.pageSize(), this.search(), this.status(), this.sort()),
      {
        next: (answer) => {
          const { rows, total, totalPages } = readPage(answer);
          const last = lastPageInstead(page, rows.length, total, totalPages);
          if (last !== null) {
            this.load(last);
            return;
          }
          this.loadFailed.set(false);
          this.rows.set(rows);
          this.total.set(total);
          this.pageRead.set(true);
          this.totalPages.set(totalPages);
          this.listLoad.done();
        },
        error: () => {
          this.listLoad.done();
          this.loadFailed.set(true);
          this.toast.error(
            'Não foi possível carregar fornecedores. Aplique a migration do módulo e tente novamente.',
          );
        },
      },
    );
  }

  setSearch(text: string): void {
    this.search.set(text);
    this.selection.clear();
    this.load(1);
  }

  setStatus(status: string): void {
    this.status.set(status);
    this.selection.clear();
    this.load(1);
  }

  setSort(sort: string): void {
    this.sort.set(sort);
    this.selection.clear();
    this.load(1);
  }

  setPage(page: number): void {
    this.selection.clear();
    this.load(page);
  }

  setPageSize(size: number): void {
    if (![20, 50, 100].includes(size) || size === this.pageSize()) return;
    this.pageSize.set(size);
    this.selection.clear();
    this.load(1);
  }

  clearFilters(): void {
    this.search.set('');
    this.status.set('');
    this.selection.clear();
    this.load(1);
  }

  loadCustomFields(): void {
    this.api.customFields().subscribe({
      next: (answer) => this.customFields.set(Array.isArray(answer?.data) ? answer.data : []),
      error: () => {
        this.customFields.set([]);
        this.toast.error('Não foi possível carregar os campos do cadastro.');
      },
    });
  }

  // Quick create and edit.
  openNew(): void {
    if (!this.canCreate()) return;
    this.editing.set(null);
    this.form.set(emptySupplierForm());
    this.dialogOpen.set(true);
  }

  openEdit(supplier: Supplier): void {
    if (!this.canUpdate() || supplier.is_archived) return;
    this.closeDrawer();
    this.editing.set(supplier);
    this.form.set(supplierFormOf(supplier));
    this.dialogOpen.set(true);
  }

  closeDialog(): void {
    if (!this.busy()) this.dialogOpen.set(false);
  }

  updateForm<K extends keyof SupplierInput>(field: K, value: SupplierInput[K]): void {
    this.form.update((form) => ({ ...form, [field]: value }));
  }

  save(): void {
    if (this.busy()) return;
    const form = this.form();
    if ((form.legal_name ?? '').trim().length < 2) {
      this.toast.error('Informe a razão social do fornecedor.');
      return;
    }
    const editing = this.editing();
    this.busy.set(true);
    const request =
      editing?.id !== undefined ? this.api.update(editing.id, form) : this.api.create(form);
    request.subscribe({
      next: () => {
        this.busy.set(false);
        this.dialogOpen.set(false);
        this.toast.success(editing ? 'Fornecedor atualizado.' : 'Fornecedor criado.');
        this.load(1);
      },
      error: () => {
        this.busy.set(false);
        this.toast.error('Não foi possível salvar o fornecedor.');
      },
    });
  }

  // The summary drawer.
  openDrawer(supplier: Supplier): void {
    this.selected.set(supplier);
    this.drawerOpen.set(true);
  }

  closeDrawer(): void {
    this.drawerOpen.set(false);
    this.selected.set(null);
  }

  openFull(supplier: Supplier): void {
    if (supplier.id !== undefined)
      void this.router.navigateByUrl(`${this.base()}/suppliers/${supplier.id}/general`);
  }

  // Archive, restore and delete, for one row or the selection.
  askRowArchive(supplier: Supplier): void {
    if (supplier.id === undefined) return;
    this.pendingAction.set({
      action: supplier.is_archived ? 'restore' : 'archive',
      ids: [supplier.id],
    });
  }

  askRowDelete(supplier: Supplier): void {
    if (supplier.id !== undefined) this.pendingAction.set({ action: 'delete', ids: [supplier.id] });
  }

  askBulk(action: 'archive' | 'delete'): void {
    const ids = this.selection.ids();
    if (ids.length) this.pendingAction.set({ action, ids });
  }

  cancelPending(): void {
    if (!this.bulkBusy()) this.pendingAction.set(null);
  }

  confirmPending(): void {
    const pending = this.pendingAction();
    if (!pending || this.bulkBusy()) return;
    this.bulkBusy.set(true);
    const request =
      pending.action === 'delete'
        ? this.api.bulk('delete', pending.ids, true)
        : this.api.bulk('archive', pending.ids, pending.action === 'archive');
    request.subscribe({
      next: (answer) => {
        this.bulkBusy.set(false);
        this.pendingAction.set(null);
        this.selection.clear();
        const { tone, message } = bulkToast(pending.action, answer?.data);
        if (tone === 'error') this.toast.error(message);
        else this.toast.success(message);
        this.load();
      },
      error: () => {
        this.bulkBusy.set(false);
        this.pendingAction.set(null);
        this.toast.error('Não foi possível concluir a ação em lote.');
      },
    });
  }
}
