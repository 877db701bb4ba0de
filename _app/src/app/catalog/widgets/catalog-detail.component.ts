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
import { Observable } from 'rxjs';
import { CatalogApiService } from '../../core/api/catalog-api.service';
import {
  CatalogAuditEntry,
  CatalogCategory,
  CatalogItem,
  CatalogKind,
  ItemSupplierLink,
  StockMovement,
} from '../../core/api/catalog.models';
import { CustomFieldDefinition, CustomFieldValue } from '../../core/api/custom-field.models';
import { Supplier } from '../../core/api/supplier.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { DrawerFooterDirective } from '../../shared/components/drawer/drawer-footer.directive';
import { DrawerComponent } from '../../shared/components/drawer/drawer.component';
import { formatBRL, formatDate, formatDateTime, formatQuantity } from '../../shared/format';
import { isAtOrBelowMinimum } from '../catalog-rules';
import { STATUS_LABEL_KEYS, statusTone } from './catalog-registry';
import { customValueRows, detailCodeLabel } from './catalog-detail';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { RegistryTabStripComponent } from '../../shared/registry/registry-tab-strip.component';

type DetailTab = 'overview' | 'suppliers' | 'stock' | 'audit';

/** The summary drawer of one item, with its own reads tied to the item shown. */
@Component({
  selector: 'app-catalog-detail',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RegistryTabStripComponent, DrawerComponent, DrawerFooterDirective],
  templateUrl: './catalog-detail.component.html',
  styleUrl: './catalog-detail.component.css',
})
export class CatalogDetailComponent {
  readonly item = input<CatalogItem | null>(null);
  readonly kind = input<CatalogKind>('product');
  readonly categories = input<readonly CatalogCategory[]>([]);
  readonly suppliers = input<readonly Supplier[]>([]);
  readonly canUpdate = input(false);
  readonly canManageStock = input(false);
  readonly closed = output<void>();
  readonly edited = output<CatalogItem>();
  readonly fullOpened = output<CatalogItem>();
  readonly stockRequested = output<CatalogItem>();

  private readonly api = inject(CatalogApiService);
  protected readonly t = inject(I18nService).copy('products');
  protected readonly brl = formatBRL;
  protected readonly date = formatDate;
  protected readonly dateTime = formatDateTime;
  protected readonly qty = formatQuantity;
  protected readonly statusLabels = STATUS_LABEL_KEYS;
  protected readonly tone = statusTone;

  protected readonly tab = signal<DetailTab>('overview');
  protected readonly loading = signal(false);
  private readonly pending = signal(0);
  private readonly loads = new NewestAnswer();
  protected readonly definitions = signal<CustomFieldDefinition[]>([]);
  protected readonly values = signal<CustomFieldValue[]>([]);
  protected readonly links = signal<ItemSupplierLink[]>([]);
  protected readonly movements = signal<StockMovement[]>([]);
  protected readonly audit = signal<CatalogAuditEntry[]>([]);

  protected readonly tabs = computed<DetailTab[]>(() =>
    this.kind() === 'product' ? ['overview', 'suppliers', 'stock', 'audit'] : ['overview', 'audit'],
  );
  protected readonly tabLabels: Record<DetailTab, string> = {
    overview: 'detail.tabOverview',
    suppliers: 'detail.tabSuppliers',
    stock: 'detail.tabStock',
    audit: 'detail.tabAudit',
  };
  protected readonly tabStrip = computed(() =>
    this.tabs().map((id) => ({ id, label: this.t(this.tabLabels[id]) })),
  );
  protected readonly customRows = computed(() =>
    customValueRows(this.definitions(), this.values(), this.t('detail.yes'), this.t('detail.no')),
  );
  protected readonly categoryName = computed(() => {
    const id = this.item()?.category_id;
    return this.categories().find((c) => c.id === id)?.name ?? '';
  });
  protected readonly supplierName = computed(() => {
    const id = this.item()?.supplier_id;
    const s = this.suppliers().find((x) => x.id === id);
    return s?.trade_name || s?.legal_name || '';
  });
  protected readonly low = computed(() => {
    const item = this.item();
    return this.kind() === 'product' && !!item && isAtOrBelowMinimum(item);
  });
  protected readonly code = computed(() => {
    const item = this.item();
    return item ? detailCodeLabel(item, this.kind(), this.t) : '';
  });

  constructor() {
    // Each new item starts on the overview and reads everything again.
    effect(() => {
      const item = this.item();
      untracked(() => {
        this.tab.set('overview');
        if (item?.id !== undefined) this.reload();
        else this.loads.cancel();
      });
    });
  }

  reload(): void {
    const item = this.item();
    if (item?.id === undefined) return;
    const id = item.id;
    const kind = this.kind();
    this.loads.begin();
    this.pending.set(0);
    this.loading.set(true);
    this.read(this.api.customFields(), this.definitions);
    this.read(this.api.customFieldValues(kind, id), this.values);
    if (kind === 'product') {
      this.read(this.api.itemSuppliers(id), this.links);
      this.read(this.api.stockMovements(id), this.movements);
    } else {
      this.links.set([]);
      this.movements.set([]);
    }
    this.read(this.api.audit(kind, id), this.audit);
  }

  /** One read of the newest reload; an older reload's answers are dropped. */
  private read<T>(
    request: Observable<{ data?: T[] | null }>,
    target: { set(value: T[]): void },
  ): void {
    this.pending.update((n) => n + 1);
    const settle = (data: T[]) => {
      target.set(data);
      this.pending.update((n) => Math.max(0, n - 1));
      if (this.pending() === 0) this.loading.set(false);
    };
    this.loads.add(request, {
      next: (answer) => settle(answer?.data ?? []),
      error: () => settle([]),
    });
  }

  protected movementLabel(type: string | undefined): string {
    return this.t(type === 'in' ? 'stock.in' : type === 'out' ? 'stock.out' : 'stock.adjustment');
  }
}
