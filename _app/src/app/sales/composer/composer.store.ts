// The composer's state and every change to it. Provided by `app-sales-composer`; its parts inject
// it. Each change of a sale replaces it by a changed copy and schedules its local save (see
// `patchOperation`); the tab's searches change beside it (`patchTab`) and are never stored.
import { HttpClient } from '@angular/common/http';
import { DestroyRef, Injectable, InjectionToken, computed, inject, signal } from '@angular/core';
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
import { OnlineStatus } from '../../core/offline/online-status';
import { onPageExit } from '../../core/offline/page-exit';
import { AuthStore } from '../../core/session/auth-store';
import { ToastService } from '../../core/toast/toast.service';
import { I18nService } from '../../core/i18n/i18n.service';
import { DecimalFieldScope } from '../../shared/forms';
import { fromCents, toCents } from '../../shared/format/money';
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
import { OperationTotals, calculate, onlineInput, validateForSave } from './composer-math';
import {
  ManualItemFields,
  addItem,
  createOperation,
  defaultManualItem,
  defaultSeller,
  filterSellers,
  hasContent,
  manualLine,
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
import * as payments from './composer-payments';
import { ComposerTab, TabSearch, TabSearches, idleTab } from './composer-tab';

export interface ComposerDeps {
  engine: ComposerEngine;
  clock: ComposerClock;
}

/** The offline engine and the clock the composer keeps its work with; tests provide their own. */
export const COMPOSER_DEPS = new InjectionToken<ComposerDeps>('COMPOSER_DEPS', {
  providedIn: 'root',
  factory: () => ({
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
  }),
});

const IDLE_TAB = idleTab();

@Injectable()
export class ComposerStore {
  private readonly api = inject(SalesApiService);
  private readonly catalog = inject(CatalogApiService);
  private readonly membersApi = inject(MembersService);
  private readonly auth = inject(AuthStore);
  readonly toast = inject(ToastService);
  private readonly fields = inject(DecimalFieldScope, { optional: true });
  private readonly i18n = inject(I18nService);
  private readonly deps = inject(COMPOSER_DEPS);
  private readonly clock = this.deps.clock;

  readonly operations = signal<readonly SalesOperation[]>([]);
  /** Each open tab's searches and save, by operation id. */
  private readonly tabs = signal<ReadonlyMap<string, ComposerTab>>(new Map());
  readonly activeId = signal<string | null>(null);
  private readonly connection = inject(OnlineStatus);
  readonly online = this.connection.online;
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
    busy: (id) => this.tab(id).busy,
    setBusy: (id, busy) => this.patchTab(id, { busy }),
    patch: (id, changes) => this.patchOperation(id, changes),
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
    this.deps.engine,
    this.clock,
    inject(HttpClient),
    this.port,
  );
  private readonly saving = new SalesComposerSaving(this.api, this.persistence, this.port);
  private readonly searches = new TabSearches();

  private readonly destroyRef = inject(DestroyRef);

  constructor() {
    this.destroyRef.onDestroy(() => this.destroy());
  }

  // ---- lifecycle --------------------------------------------------------------------------

  private stopExitWatch: () => void = () => undefined;

  /** Sends the queue when the connection returns, loads sellers and quick products, restores the drafts. */
  start(): Promise<void> {
    this.connection.onReconnect(() => void this.persistence.replay(), this.destroyRef);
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
    this.stopExitWatch();
    this.searches.cancelAll();
    void this.persistence.flush();
  }

  private loadMembers(): void {
    this.membersApi.getMembers(1, 100).subscribe({
      next: (page) => {
        this.members.set(page.data ?? []);
        this.membersLoaded.set(true);
        for (const op of this.operations()) {
          if (this.tab(op.id).searchingSeller) this.refreshSellers(op.id);
        }
      },
      error: () => this.membersLoaded.set(true),
    });
  }

  // ---- tabs -------------------------------------------------------------------------------

  find(id: string): SalesOperation | undefined {
    return this.operations().find((op) => op.id === id);
  }

  /** The tab's searches and save; an idle tab for an id that has none. */
  tab(id: string): ComposerTab {
    return this.tabs().get(id) ?? IDLE_TAB;
  }

  /** Changes the tab's searches or save; nothing of it is stored. */
  patchTab(id: string, changes: Partial<ComposerTab>): void {
    if (!this.find(id)) return;
    this.tabs.update((tabs) => new Map(tabs).set(id, { ...this.tab(id), ...changes }));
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
    this.searches.cancel(id);
    if (keepAsDraft && hasContent(op)) this.persistence.schedule(id, op);
    else if (!keepAsDraft) this.persistence.cancel(id);
  }

  private removeTab(id: string): void {
    if (this.find(id)) this.dropTab(id, 'first');
  }

  private dropTab(id: string, next: 'first' | 'last'): void {
    const remaining = this.operations().filter((op) => op.id !== id);
    this.operations.set(remaining);
    this.tabs.update((tabs) => {
      const left = new Map(tabs);
      left.delete(id);
      return left;
    });
    if (this.activeId() === id) {
      const pick = next === 'last' ? remaining.at(-1) : remaining[0];
      this.activeId.set(pick?.id ?? null);
      this.activeDiscountIndex.set(null);
      this.activeDrawer.set(null);
      this.activeModal.set(null);
    }
  }

  /** Replaces the operation by a copy with the changes and schedules its local save. */
  patchOperation(id: string, changes: Partial<SalesOperation>): void {
    let changed = false;
    this.operations.update((list) =>
      list.map((op) => {
        if (op.id !== id) return op;
        changed = true;
        return { ...op, ...changes };
      }),
    );
    if (changed) this.persistence.schedule(id);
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
    this.patchTab(id, { searchingCustomer: true, customerSearch: '', customerSuggestions: [] });
  }

  searchCustomers(id: string, text: string): void {
    this.searches.cancel(id, 'customer');
    if (!text.trim()) {
      this.patchTab(id, {
        customerSearch: text,
        customerSuggestions: [],
        customerSearchLoading: false,
      });
      return;
    }
    this.patchTab(id, { customerSearch: text, customerSearchLoading: true });
    this.searches.start(id, 'customer', text, this.api.searchCustomers(text), [], (found) =>
      this.patchTab(id, { customerSuggestions: found, customerSearchLoading: false }),
    );
  }

  chooseCustomer(id: string, customer: SaleCustomerRef): void {
    this.searches.cancel(id, 'customer');
    this.patchOperation(id, { customer, walkIn: false });
    this.patchTab(id, {
      customerSearch: customer.name,
      customerSuggestions: [],
      searchingCustomer: false,
      customerSearchLoading: false,
    });
    this.toast.success(`Cliente ${customer.name} vinculado.`);
  }

  setWalkIn(id: string, announce = true): void {
    this.searches.cancel(id, 'customer');
    this.patchOperation(id, { customer: null, walkIn: true });
    this.closeCustomerSearch(id);
    if (announce) this.toast.info('Definido como Consumidor Final (sem cadastro).');
  }

  cancelCustomerSearch(id: string): void {
    this.searches.cancel(id, 'customer');
    this.closeCustomerSearch(id);
  }

  private closeCustomerSearch(id: string): void {
    this.patchTab(id, {
      searchingCustomer: false,
      customerSearch: '',
      customerSuggestions: [],
      customerSearchLoading: false,
    });
  }

  // ---- sellers ----------------------------------------------------------------------------

  startSellerSearch(id: string): void {
    const loading = !this.members().length;
    this.patchTab(id, {
      searchingSeller: true,
      sellerSearch: '',
      sellerSuggestions: loading ? [] : this.sellers(),
      sellerSearchLoading: loading,
    });
    if (loading) this.loadMembers();
  }

  private refreshSellers(id: string): void {
    this.patchTab(id, {
      sellerSuggestions: filterSellers(this.sellers(), this.tab(id).sellerSearch),
      sellerSearchLoading: false,
    });
  }

  filterSellers(id: string, text: string): void {
    this.patchTab(id, {
      sellerSearch: text,
      sellerSuggestions: filterSellers(this.sellers(), text),
    });
  }

  chooseSeller(id: string, seller: SaleSeller | null): void {
    const chosen = seller ?? this.self();
    this.patchOperation(id, { seller: chosen });
    this.closeSellerSearch(id);
    if (seller) this.toast.success(`Vendedor ${seller.name} selecionado.`);
    else this.toast.info('Vendedor definido como Você (sua conta).');
  }

  cancelSellerSearch(id: string): void {
    this.closeSellerSearch(id);
  }

  private closeSellerSearch(id: string): void {
    this.patchTab(id, { searchingSeller: false, sellerSearch: '', sellerSuggestions: [] });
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
    this.apply(id, (op) => payments.commission(op, input));
  }

  // ---- items ------------------------------------------------------------------------------

  /** Searches products for the text; a newer search cancels the older one. */
  searchItems(id: string, text: string): void {
    this.patchTab(id, { itemSearch: text });
    this.startItemSearch(id, text);
  }

  private startItemSearch(id: string, text: string): TabSearch<CatalogItem[]> {
    const search = text.trim();
    if (!search) {
      this.searches.cancel(id, 'item');
      this.patchTab(id, { itemSuggestions: [], itemSearchLoading: false });
      return { text: '', answer: Promise.resolve([]) };
    }
    this.patchTab(id, { itemSearchLoading: true });
    const kind = this.find(id)?.itemKind ?? 'product';
    return this.searches.start(
      id,
      'item',
      search,
      this.api.searchItems(search, kind),
      [],
      (items) => this.patchTab(id, { itemSuggestions: items, itemSearchLoading: false }),
    );
  }

  /** Enter or the scan button: the first result for the text now in the box, once it is known. */
  async addFirstResult(id: string): Promise<void> {
    const text = this.tab(id).itemSearch.trim();
    if (!this.find(id) || !text) return;
    const current = this.searches.current<CatalogItem[]>(id, 'item');
    const search = current && current.text === text ? current : this.startItemSearch(id, text);
    const items = await search.answer;
    if (!items?.length || !this.find(id) || this.tab(id).itemSearch.trim() !== text) return;
    this.addCatalogItem(id, items[0]);
  }

  addCatalogItem(id: string, item: CatalogItem): void {
    const op = this.find(id);
    if (!op) return;
    this.searches.cancel(id, 'item');
    const { lines, repeated } = addItem(op.lines, item, op.itemKind);
    this.patchOperation(id, { lines });
    this.patchTab(id, { itemSearch: '', itemSuggestions: [], itemSearchLoading: false });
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
    this.patchOperation(id, payments.globalDiscount(input));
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
    this.apply(id, (op) => payments.paymentMethod(op, method));
  }

  setSplit(id: string, on: boolean): void {
    this.apply(id, (op) => payments.split(op, on));
  }

  addPayment(id: string, method: PaymentMethod): void {
    this.apply(id, (op) => payments.addPayment(op, method));
  }

  editPayment(id: string, index: number, changes: Partial<OperationPayment>): void {
    this.apply(id, (op) => payments.editPayment(op, index, changes));
  }

  /** "+ Restante": the entry takes what is still due. */
  payRemaining(id: string, index: number): void {
    this.apply(id, (op) => payments.payRemaining(op, index));
  }

  removePayment(id: string, index: number): void {
    this.apply(id, (op) => payments.removePayment(op, index));
  }

  /** Makes the changes an edit gives for the operation, if it is open and there are any. */
  private apply(id: string, edit: (op: SalesOperation) => payments.OperationChanges): void {
    const op = this.find(id);
    const changes = op ? edit(op) : null;
    if (changes) this.patchOperation(id, changes);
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
