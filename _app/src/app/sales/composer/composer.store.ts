// The composer's state and every change to it. Provided by `app-sales-composer`; its parts inject
// it. Each change replaces one operation by a changed copy (see `patchOperation`).
import { HttpClient } from '@angular/common/http';
import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { Subscription } from 'rxjs';
import { CatalogApiService } from '../../core/api/catalog-api.service';
import { CatalogItem } from '../../core/api/catalog.models';
import { Member } from '../../core/api/member.models';
import { MembersService } from '../../core/api/members.service';
import {
  deleteQueueItem,
  isOfflineStoreAvailable,
  putQueueItem,
  sessionValid,
  touchSession,
} from '../../core/offline/offline-engine';
import {
  deleteDraft,
  finishQueued,
  listDrafts,
  listQueuedSales,
  normalizeSalesDraft,
  queueDraft,
  saveDraft,
} from '../../core/offline/sales-offline';
import { SalesDraft } from '../../core/offline/offline-models';
import { onPageExit } from '../../core/offline/page-exit';
import { AuthStore } from '../../core/session/auth-store';
import { ToastService } from '../../core/toast/toast.service';
import { I18nService } from '../../core/i18n/i18n.service';
import { DecimalFieldScope } from '../../shared/forms';
import { decimalValue, fromCents, toCents } from '../../shared/format/money';
import { SalesApiService } from '../sales-api.service';
import { SaleCustomerRef, SaleDocument, SaleKind } from '../sales.models';
import {
  AdditionalSeller,
  ComposerDrawer,
  ComposerLine,
  ComposerModal,
  OperationPayment,
  PaymentMethod,
  SaleSeller,
  SalesOperation,
} from './composer.models';
import {
  OperationTotals,
  calculate,
  onlineInput,
  remainingAmount,
  validateForSave,
} from './composer-math';
import {
  ManualItemFields,
  addItem,
  createOperation,
  defaultManualItem,
  defaultSeller,
  filterSellers,
  hasContent,
  manualLine,
  newPayment,
  nextNumber,
  operationFromDocument,
  operationFromDraft,
  sellerEntries,
} from './composer-operations';
import {
  ComposerClock,
  ComposerEngine,
  ComposerPort,
  SalesComposerPersistence,
  browserClock,
} from './composer-persistence';
import { SalesComposerSaving } from './composer-saving';

interface ItemSearch {
  text: string;
  answer: Promise<CatalogItem[] | null>;
  cancel: () => void;
}

/** Injection points for tests: the offline engine and the clock. */
export const composerDeps: { engine: ComposerEngine; clock: ComposerClock } = {
  engine: {
    isOfflineStoreAvailable,
    touchSession,
    sessionValid,
    putQueueItem,
    deleteQueueItem,
    normalizeSalesDraft,
    saveDraft,
    listDrafts,
    deleteDraft,
    queueDraft,
    listQueuedSales,
    finishQueued,
  },
  clock: browserClock,
};

@Injectable()
export class ComposerStore {
  private readonly api = inject(SalesApiService);
  private readonly catalog = inject(CatalogApiService);
  private readonly membersApi = inject(MembersService);
  private readonly auth = inject(AuthStore);
  readonly toast = inject(ToastService);
  private readonly fields = inject(DecimalFieldScope, { optional: true });
  private readonly i18n = inject(I18nService);
  private readonly clock = composerDeps.clock;

  readonly operations = signal<readonly SalesOperation[]>([]);
  readonly activeId = signal<string | null>(null);
  readonly online = signal(typeof navigator === 'undefined' ? true : navigator.onLine !== false);
  readonly quickProducts = signal<readonly CatalogItem[]>([]);
  readonly members = signal<readonly Member[]>([]);
  readonly membersLoaded = signal(false);
  readonly activeDiscountIndex = signal<number | null>(null);
  readonly activeDrawer = signal<ComposerDrawer | null>(null);
  readonly activeModal = signal<ComposerModal | null>(null);
  readonly manualItem = signal<ManualItemFields>(defaultManualItem());

  /** The page's loaded documents, for numbering. */
  readonly documents = signal<readonly SaleDocument[]>([]);
  /** Called after each document made online and each replayed sale. */
  onSaved: () => void = () => undefined;

  readonly active = computed(
    () => this.operations().find((op) => op.id === this.activeId()) ?? null,
  );
  readonly activeTotals = computed<OperationTotals | null>(() => {
    const op = this.active();
    return op ? calculate(op) : null;
  });
  readonly self = computed(() => defaultSeller(this.auth.user()));
  readonly sellers = computed(() => sellerEntries(this.members(), this.self()));

  private readonly port: ComposerPort = {
    organizationId: () =>
      this.auth.activeOrganizationId() ?? this.auth.activeOrganization()?.id ?? null,
    online: () => this.online(),
    operation: (id) => this.find(id),
    operationCount: () => this.operations().length,
    patch: (id, changes) => this.patchOperation(id, changes, false),
    closeTab: (id, keep) => this.closeOperation(id, keep),
    removeTab: (id) => this.removeTab(id),
    restore: (drafts) => this.restoreDrafts(drafts),
    ensureOperation: () => {
      if (!this.operations().length) this.openOperation('sales');
    },
    saved: () => this.onSaved(),
    toasts: this.toast,
  };
  readonly persistence = new SalesComposerPersistence(
    composerDeps.engine,
    this.clock,
    inject(HttpClient),
    this.port,
  );
  private readonly saving = new SalesComposerSaving(this.api, this.persistence, this.port);
  private readonly searches = new Map<string, Subscription>();
  private readonly itemSearches = new Map<string, ItemSearch>();

  constructor() {
    inject(DestroyRef).onDestroy(() => this.destroy());
  }

  // ---- lifecycle --------------------------------------------------------------------------

  private readonly goOnline = () => {
    this.online.set(true);
    void this.persistence.replay();
  };
  private readonly goOffline = () => this.online.set(false);
  private stopExitWatch: () => void = () => undefined;

  /** Listens for the connection, loads sellers and quick products, restores the drafts. */
  start(): Promise<void> {
    if (typeof window !== 'undefined') {
      window.addEventListener('online', this.goOnline);
      window.addEventListener('offline', this.goOffline);
    }
    // Changes still waiting for their pause are stored when the page hides or the window closes.
    this.stopExitWatch = onPageExit(() => this.persistence.flush());
    this.loadMembers();
    this.catalog.list('product', 1, 6).subscribe({
      next: (answer) => this.quickProducts.set((answer?.data ?? []).slice(0, 4)),
      error: () => undefined,
    });
    return this.persistence.restore();
  }

  private destroy(): void {
    if (typeof window !== 'undefined') {
      window.removeEventListener('online', this.goOnline);
      window.removeEventListener('offline', this.goOffline);
    }
    this.stopExitWatch();
    for (const sub of this.searches.values()) sub.unsubscribe();
    for (const search of this.itemSearches.values()) search.cancel();
    void this.persistence.flush();
  }

  private loadMembers(): void {
    this.membersApi.getMembers(1, 100).subscribe({
      next: (page) => {
        this.members.set(page.data ?? []);
        this.membersLoaded.set(true);
        for (const op of this.operations()) {
          if (op.searchingSeller) this.refreshSellers(op.id);
        }
      },
      error: () => this.membersLoaded.set(true),
    });
  }

  // ---- tabs -------------------------------------------------------------------------------

  find(id: string): SalesOperation | undefined {
    return this.operations().find((op) => op.id === id);
  }

  private number(kind: SaleKind, others = this.operations()): string {
    return nextNumber(kind, this.documents(), others);
  }

  openOperation(kind: SaleKind = 'sales'): SalesOperation {
    const op = createOperation(kind, this.number(kind), this.self());
    this.operations.update((list) => [...list, op]);
    this.activeId.set(op.id);
    return op;
  }

  openFromDocument(document: SaleDocument, target?: SaleKind): SalesOperation {
    const kind = target ?? (document.kind as SaleKind);
    const op = operationFromDocument(document, kind, this.number(kind), this.self());
    this.operations.update((list) => [...list, op]);
    this.activeId.set(op.id);
    this.persistence.schedule(op.id);
    return op;
  }

  private restoreDrafts(drafts: SalesDraft[]): void {
    const open = new Set(this.operations().map((op) => op.id));
    // Numbered against the tabs open before the restore: drafts of one kind share a number.
    const before = this.operations();
    const restored = drafts
      .filter((d) => !open.has(d.id))
      .map((d) => operationFromDraft(d, this.number(d.kind as SaleKind, before), this.self()));
    if (!restored.length) return;
    this.operations.update((list) => [...list, ...restored]);
    this.activeId.set(restored[0].id);
  }

  selectOperation(id: string): void {
    if (this.find(id)) this.activeId.set(id);
  }

  closeOperation(id: string, keepAsDraft = true): void {
    const op = this.find(id);
    if (!op) return;
    this.dropTab(id, 'last');
    this.itemSearches.get(id)?.cancel();
    this.searches.get(id)?.unsubscribe();
    if (keepAsDraft && hasContent(op)) this.persistence.schedule(id, op);
    else if (!keepAsDraft) this.persistence.cancel(id);
  }

  private removeTab(id: string): void {
    if (this.find(id)) this.dropTab(id, 'first');
  }

  private dropTab(id: string, next: 'first' | 'last'): void {
    const remaining = this.operations().filter((op) => op.id !== id);
    this.operations.set(remaining);
    if (this.activeId() === id) {
      const pick = next === 'last' ? remaining.at(-1) : remaining[0];
      this.activeId.set(pick?.id ?? null);
      this.activeDiscountIndex.set(null);
      this.activeDrawer.set(null);
      this.activeModal.set(null);
    }
  }

  /** Replaces the operation by a copy with the changes; by default its local save is scheduled. */
  patchOperation(id: string, changes: Partial<SalesOperation>, persist = true): void {
    let changed = false;
    this.operations.update((list) =>
      list.map((op) => {
        if (op.id !== id) return op;
        changed = true;
        return { ...op, ...changes };
      }),
    );
    if (changed && persist) this.persistence.schedule(id);
  }

  patchActive(changes: Partial<SalesOperation>): void {
    const id = this.activeId();
    if (id) this.patchOperation(id, changes);
  }

  private patchLines(id: string, edit: (lines: ComposerLine[]) => ComposerLine[]): void {
    const op = this.find(id);
    if (op) this.patchOperation(id, { lines: edit([...op.lines]) });
  }

  calculate = calculate;
  validateForSave = validateForSave;
  onlineInput = onlineInput;

  setKind(id: string, kind: SaleKind): void {
    const op = this.find(id);
    if (!op || op.kind === kind) return;
    const others = this.operations().filter((o) => o.id !== id);
    this.patchOperation(id, {
      kind,
      number: this.number(kind, others),
      walkIn: kind === 'sales' && !op.customer ? true : op.walkIn,
    });
  }

  // ---- customer ---------------------------------------------------------------------------

  startCustomerSearch(id: string): void {
    this.patchOperation(
      id,
      { searchingCustomer: true, customerSearch: '', customerSuggestions: [] },
      false,
    );
  }

  searchCustomers(id: string, text: string): void {
    this.searches.get(id)?.unsubscribe();
    if (!text.trim()) {
      this.patchOperation(
        id,
        { customerSearch: text, customerSuggestions: [], customerSearchLoading: false },
        false,
      );
      return;
    }
    this.patchOperation(id, { customerSearch: text, customerSearchLoading: true }, false);
    // A newer search cancels this one, so only the newest answer reaches the suggestions.
    const sub = this.api.searchCustomers(text).subscribe({
      next: (found) =>
        this.patchOperation(
          id,
          { customerSuggestions: found, customerSearchLoading: false },
          false,
        ),
      error: () =>
        this.patchOperation(id, { customerSuggestions: [], customerSearchLoading: false }, false),
    });
    this.searches.set(id, sub);
  }

  chooseCustomer(id: string, customer: SaleCustomerRef): void {
    this.searches.get(id)?.unsubscribe();
    this.patchOperation(id, {
      customer,
      customerSearch: customer.name,
      customerSuggestions: [],
      searchingCustomer: false,
      customerSearchLoading: false,
      walkIn: false,
    });
    this.toast.success(`Cliente ${customer.name} vinculado.`);
  }

  setWalkIn(id: string, announce = true): void {
    this.searches.get(id)?.unsubscribe();
    this.patchOperation(id, {
      customer: null,
      walkIn: true,
      searchingCustomer: false,
      customerSearch: '',
      customerSuggestions: [],
      customerSearchLoading: false,
    });
    if (announce) this.toast.info('Definido como Consumidor Final (sem cadastro).');
  }

  cancelCustomerSearch(id: string): void {
    this.searches.get(id)?.unsubscribe();
    this.patchOperation(
      id,
      {
        searchingCustomer: false,
        customerSearch: '',
        customerSuggestions: [],
        customerSearchLoading: false,
      },
      false,
    );
  }

  // ---- sellers ----------------------------------------------------------------------------

  startSellerSearch(id: string): void {
    const loading = !this.members().length;
    this.patchOperation(
      id,
      {
        searchingSeller: true,
        sellerSearch: '',
        sellerSuggestions: loading ? [] : this.sellers(),
        sellerSearchLoading: loading,
      },
      false,
    );
    if (loading) this.loadMembers();
  }

  private refreshSellers(id: string): void {
    const op = this.find(id);
    if (!op) return;
    this.patchOperation(
      id,
      {
        sellerSuggestions: filterSellers(this.sellers(), op.sellerSearch),
        sellerSearchLoading: false,
      },
      false,
    );
  }

  filterSellers(id: string, text: string): void {
    this.patchOperation(
      id,
      { sellerSearch: text, sellerSuggestions: filterSellers(this.sellers(), text) },
      false,
    );
  }

  chooseSeller(id: string, seller: SaleSeller | null): void {
    const chosen = seller ?? this.self();
    this.patchOperation(id, {
      seller: chosen,
      searchingSeller: false,
      sellerSearch: '',
      sellerSuggestions: [],
    });
    if (seller) this.toast.success(`Vendedor ${seller.name} selecionado.`);
    else this.toast.info('Vendedor definido como Você (sua conta).');
  }

  cancelSellerSearch(id: string): void {
    this.patchOperation(
      id,
      { searchingSeller: false, sellerSearch: '', sellerSuggestions: [] },
      false,
    );
  }

  setAdditionalSeller(id: string, seller: SaleSeller | null): void {
    const op = this.find(id);
    if (!op) return;
    if (!seller) {
      this.patchOperation(id, { additionalSeller: null });
      this.toast.info('Vendedor adicional removido.');
      return;
    }
    const name = seller.name.replace(/ \(Você\)$/, '');
    const additional: AdditionalSeller = {
      id: seller.id,
      name,
      email: seller.email,
      commissionPercent: op.additionalSeller?.commissionPercent ?? 50,
    };
    this.patchOperation(id, { additionalSeller: additional });
    this.toast.success(`Vendedor adicional ${name} selecionado.`);
  }

  setCommission(id: string, input: unknown): void {
    const op = this.find(id);
    if (!op?.additionalSeller) return;
    const n = decimalValue(input);
    const commissionPercent = Math.min(100, Math.max(0, Number.isFinite(n) ? n : 0));
    this.patchOperation(id, { additionalSeller: { ...op.additionalSeller, commissionPercent } });
  }

  // ---- items ------------------------------------------------------------------------------

  /** Searches products for the text; a newer search cancels the older one. */
  searchItems(id: string, text: string): void {
    this.patchOperation(id, { itemSearch: text }, false);
    this.startItemSearch(id, text);
  }

  private startItemSearch(id: string, text: string): ItemSearch {
    this.itemSearches.get(id)?.cancel();
    const search = text.trim();
    if (!search) {
      this.itemSearches.delete(id);
      this.patchOperation(id, { itemSuggestions: [], itemSearchLoading: false }, false);
      return { text: '', answer: Promise.resolve([]), cancel: () => undefined };
    }
    this.patchOperation(id, { itemSearchLoading: true }, false);
    const kind = this.find(id)?.itemKind ?? 'product';
    let settle: (items: CatalogItem[] | null) => void = () => undefined;
    const answer = new Promise<CatalogItem[] | null>((resolve) => (settle = resolve));
    const sub = this.api.searchItems(search, kind).subscribe({
      next: (items) => {
        this.patchOperation(id, { itemSuggestions: items, itemSearchLoading: false }, false);
        settle(items);
      },
      error: () => {
        this.patchOperation(id, { itemSuggestions: [], itemSearchLoading: false }, false);
        settle([]);
      },
    });
    const entry: ItemSearch = {
      text: search,
      answer,
      cancel: () => {
        sub.unsubscribe();
        settle(null);
      },
    };
    this.itemSearches.set(id, entry);
    return entry;
  }

  /** Enter or the scan button: the first result for the text now in the box, once it is known. */
  async addFirstResult(id: string): Promise<void> {
    const op = this.find(id);
    const text = op?.itemSearch.trim() ?? '';
    if (!op || !text) return;
    const current = this.itemSearches.get(id);
    const search = current && current.text === text ? current : this.startItemSearch(id, text);
    const items = await search.answer;
    const now = this.find(id);
    if (!items?.length || !now || now.itemSearch.trim() !== text) return;
    this.addCatalogItem(id, items[0]);
  }

  addCatalogItem(id: string, item: CatalogItem): void {
    const op = this.find(id);
    if (!op) return;
    this.itemSearches.get(id)?.cancel();
    this.itemSearches.delete(id);
    const { lines, repeated } = addItem(op.lines, item, op.itemKind);
    this.patchOperation(id, {
      lines,
      itemSearch: '',
      itemSuggestions: [],
      itemSearchLoading: false,
    });
    if (repeated) this.toast.info(repeated);
  }

  addManualItem(id: string): void {
    const fields = this.manualItem();
    if (!fields.name.trim()) {
      this.toast.warning('Informe o nome do item ou serviço manual.');
      return;
    }
    const line = manualLine(fields, this.clock.now(), Math.random());
    this.patchLines(id, (lines) => [...lines, line]);
    this.manualItem.set(defaultManualItem());
    this.activeModal.set(null);
    this.toast.success(`Item "${line.name}" adicionado à operação.`);
  }

  setManualKind(kind: 'product' | 'service'): void {
    this.manualItem.update((m) => ({
      ...m,
      kind,
      unit:
        kind === 'service' && m.unit === 'un'
          ? 'serv'
          : kind === 'product' && m.unit === 'serv'
            ? 'un'
            : m.unit,
    }));
  }

  editLine(id: string, index: number, edit: (line: ComposerLine) => ComposerLine): void {
    this.patchLines(id, (lines) => lines.map((l, i) => (i === index ? edit(l) : l)));
  }

  removeLine(id: string, index: number): void {
    this.patchLines(id, (lines) => lines.filter((_, i) => i !== index));
    const open = this.activeDiscountIndex();
    if (open === index) this.activeDiscountIndex.set(null);
    else if (open !== null && open > index) this.activeDiscountIndex.set(open - 1);
  }

  clearLines(id: string): void {
    this.patchOperation(id, { lines: [] });
    this.activeDiscountIndex.set(null);
    this.toast.info('Itens da operação foram limpos.');
  }

  // ---- overall discount, shipping, notes --------------------------------------------------

  setGlobalDiscount(id: string, input: unknown): void {
    const n = decimalValue(input);
    this.patchOperation(id, {
      globalDiscount: Math.min(100, Math.max(0, Number.isFinite(n) ? n : 0)),
    });
  }

  setShipping(id: string, input: unknown): void {
    this.patchOperation(id, { shipping: fromCents(Math.max(0, toCents(input))) });
  }

  /** The delivery dialog: an amount above 0 implies a delivery, 0 means none. */
  setDeliveryAmount(id: string, input: unknown): void {
    const op = this.find(id);
    if (!op) return;
    const shipping = fromCents(Math.max(0, toCents(input)));
    const shippingType =
      shipping > 0 ? (op.shippingType === 'none' ? 'cif' : op.shippingType) : 'none';
    this.patchOperation(id, { shipping, shippingType });
  }

  appendNote(id: string, preset: string): void {
    const op = this.find(id);
    if (!op) return;
    this.patchOperation(id, { notes: op.notes.trim() ? `${op.notes}\n${preset}` : preset });
  }

  // ---- payments ---------------------------------------------------------------------------

  setPaymentMethod(id: string, method: PaymentMethod): void {
    const op = this.find(id);
    if (!op) return;
    if (op.splitPayment) {
      this.patchOperation(id, { paymentMethod: method });
      return;
    }
    const total = fromCents(calculate(op).total);
    this.patchOperation(id, {
      paymentMethod: method,
      payments: [newPayment(method, total, op.payments[0]?.id)],
    });
  }

  setSplit(id: string, on: boolean): void {
    const op = this.find(id);
    if (!op || op.splitPayment === on) return;
    const total = fromCents(calculate(op).total);
    if (on) {
      const payments = op.payments.length
        ? op.payments
        : [{ ...newPayment(op.paymentMethod, total), cashReceived: op.cashReceived }];
      this.patchOperation(id, { splitPayment: true, payments });
      return;
    }
    const first = op.payments[0];
    const method = first?.method ?? op.paymentMethod;
    this.patchOperation(id, {
      splitPayment: false,
      paymentMethod: method,
      cashReceived: first?.cashReceived ?? 0,
      payments: [newPayment(method, total, first?.id)],
    });
  }

  addPayment(id: string, method: PaymentMethod): void {
    const op = this.find(id);
    if (!op) return;
    const remaining = remainingAmount(op);
    this.patchOperation(id, {
      payments: [...op.payments, newPayment(method, remaining > 0 ? fromCents(remaining) : 0)],
    });
  }

  editPayment(id: string, index: number, changes: Partial<OperationPayment>): void {
    const op = this.find(id);
    if (!op) return;
    this.patchOperation(id, {
      payments: op.payments.map((p, i) => (i === index ? { ...p, ...changes } : p)),
    });
  }

  /** "+ Restante": the entry takes what is still due. */
  payRemaining(id: string, index: number): void {
    const op = this.find(id);
    const entry = op?.payments[index];
    if (!op || !entry) return;
    const remaining = remainingAmount(op);
    if (remaining < 1) return;
    this.editPayment(id, index, { amount: fromCents(toCents(entry.amount) + remaining) });
  }

  removePayment(id: string, index: number): void {
    const op = this.find(id);
    if (!op || op.payments.length <= 1) return;
    this.patchOperation(id, { payments: op.payments.filter((_, i) => i !== index) });
  }

  // ---- saving -----------------------------------------------------------------------------

  saveDraft(): Promise<void> {
    const id = this.activeId();
    return id && this.fieldsReadable() ? this.saving.saveDraft(id) : Promise.resolve();
  }

  confirm(): Promise<void> {
    const id = this.activeId();
    return id && this.fieldsReadable() ? this.saving.confirm(id) : Promise.resolve();
  }

  /** A field showing an error keeps the save from leaving. */
  private fieldsReadable(): boolean {
    if (!this.fields?.hasErrors()) return true;
    this.toast.warning(this.i18n.app().decimalField.fixFields);
    return false;
  }
}
