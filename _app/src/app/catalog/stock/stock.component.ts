import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  inject,
  signal,
} from '@angular/core';
import { Router } from '@angular/router';
import { Observable, catchError, forkJoin, map, of } from 'rxjs';
import { CatalogApiService } from '../../core/api/catalog-api.service';
import {
  CatalogItem,
  InventoryCount,
  StockMovementInput,
  Warehouse,
} from '../../core/api/catalog.models';
import { AuthStore } from '../../core/session/auth-store';
import { ToastService } from '../../core/toast/toast.service';
import { formatDate } from '../../shared/format';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { catalogBaseRoute, stockErrorKey } from '../catalog-rules';
import { CatalogHeroComponent } from '../widgets/catalog-hero.component';
import { CatalogStatsComponent } from '../widgets/catalog-stats.component';
import { CatalogStockMovementComponent } from '../widgets/catalog-stock-movement.component';
import { StockCountSheetComponent } from './stock-count-sheet.component';
import { POSITION_PAGE_SIZE, readAllPages } from './stock-products';
import { StockPositionComponent } from './stock-position.component';
import {
  StockFilter,
  countItemsToSend,
  countWarehouse,
  everyItemCounted,
  initialCountValues,
  newCountName,
  positionRows,
  stockFigures,
  visibleRows,
} from './stock-rules';

type StockSection = 'position' | 'counts' | 'warehouses';

interface WarehouseForm {
  name: string;
  code: string;
  description: string;
  is_default: boolean;
  is_active: boolean;
}

const emptyWarehouseForm = (): WarehouseForm => ({
  name: '',
  code: '',
  description: '',
  is_default: false,
  is_active: true,
});

/** Stock position of the active products, inventory counts and warehouses. */
@Component({
  selector: 'app-stock',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    CatalogHeroComponent,
    CatalogStatsComponent,
    CatalogStockMovementComponent,
    StockPositionComponent,
    StockCountSheetComponent,
    DialogComponent,
    ButtonComponent,
    DialogActionsComponent,
  ],
  templateUrl: './stock.component.html',
  styleUrls: [
    '../../shared/registry/registry-frame.css',
    './stock-shared.css',
    '../widgets/catalog-form-grid.css',
    './stock.component.css',
  ],
})
export class StockComponent {
  private readonly api = inject(CatalogApiService);
  private readonly auth = inject(AuthStore);
  private readonly toast = inject(ToastService);
  private readonly router = inject(Router);

  readonly products = signal<CatalogItem[]>([]);
  readonly loading = signal(true);
  readonly search = signal('');
  readonly filter = signal<StockFilter>('all');
  readonly section = signal<StockSection>('position');
  readonly movementOpen = signal(false);
  readonly movementItem = signal<CatalogItem | null>(null);
  /** One flag for every write of the page: while one runs, the others do nothing. */
  readonly busy = signal(false);
  readonly warehouses = signal<Warehouse[]>([]);
  readonly counts = signal<InventoryCount[]>([]);
  readonly warehouseDialog = signal(false);
  readonly editingWarehouse = signal<Warehouse | null>(null);
  readonly warehouseForm = signal<WarehouseForm>(emptyWarehouseForm());
  readonly countCreateDialog = signal(false);
  readonly countForm = signal({ name: '', warehouse_id: 0 });
  readonly selectedCount = signal<InventoryCount | null>(null);
  private readonly countAnswer = new NewestAnswer(inject(DestroyRef));
  readonly countValues = signal<Record<number, number | null>>({});

  readonly canManageStock = computed(() => this.can('products.stock.manage'));
  readonly canReadInventory = computed(() => this.can('inventory.read', 'inventory.manage'));
  readonly canManageInventory = computed(() => this.can('inventory.manage'));

  private readonly rows = computed(() => positionRows(this.products()));
  readonly visible = computed(() => visibleRows(this.rows(), this.search(), this.filter()));
  /** Whether the position has been read: its figures stand only then. */
  private readonly positionRead = signal(false);
  readonly figures = computed(() => stockFigures(this.positionRead() ? this.rows() : null));
  readonly activeWarehouses = computed(() =>
    this.warehouses().filter((w) => w.is_active !== false),
  );

  private readonly positionAnswer = new NewestAnswer(inject(DestroyRef));

  constructor() {
    this.loadPosition();
    if (this.canReadInventory()) this.loadInventory();
  }

  private can(...codes: string[]): boolean {
    this.auth.permissions();
    return this.auth.can(...codes);
  }

  loadPosition(): void {
    this.loading.set(true);
    this.positionAnswer.run(
      readAllPages((page) =>
        this.api.list('product', page, POSITION_PAGE_SIZE, { status: 'active', sort: 'name' }),
      ),
      {
        next: (products) => {
          this.products.set(products);
          this.positionRead.set(true);
          this.loading.set(false);
        },
        error: () => {
          this.products.set([]);
          this.loading.set(false);
          this.toast.error('Não foi possível carregar a posição de estoque.');
        },
      },
    );
  }

  loadInventory(): void {
    const quiet = <T>(read: Observable<{ data: T[] }>) =>
      read.pipe(
        map((answer) => answer.data ?? []),
        catchError(() => of([] as T[])),
      );
    forkJoin([quiet(this.api.warehouses()), quiet(this.api.inventoryCounts())]).subscribe(
      ([warehouses, counts]) => {
        this.warehouses.set(warehouses);
        this.counts.set(counts);
      },
    );
  }

  selectSection(section: StockSection): void {
    if (section !== 'position' && !this.canReadInventory()) return;
    this.section.set(section);
  }

  openProduct(item: CatalogItem): void {
    const base = catalogBaseRoute(
      this.router.url,
      'product',
      this.auth.activeUserIndex(),
      this.auth.activeOrganizationIndex(),
    );
    void this.router.navigateByUrl(`${base}/${item.id}/stock`);
  }

  openMovement(item: CatalogItem): void {
    if (!this.canManageStock()) return;
    this.movementItem.set(item);
    this.movementOpen.set(true);
  }

  closeMovement(): void {
    if (this.busy()) return;
    this.movementOpen.set(false);
    this.movementItem.set(null);
  }

  submitMovement(movement: StockMovementInput): void {
    const item = this.movementItem();
    if (this.busy() || !item?.id || !this.canManageStock()) return;
    this.busy.set(true);
    this.api.moveStock(item.id, movement).subscribe({
      next: () => {
        this.busy.set(false);
        this.closeMovement();
        this.toast.success('Movimentação registrada.');
        this.loadPosition();
      },
      error: (error: unknown) => {
        this.busy.set(false);
        this.toast.error(
          stockErrorKey(error) === 'stock.insufficientError'
            ? 'A saída deixaria o estoque negativo.'
            : 'Não foi possível registrar a movimentação.',
        );
      },
    });
  }

  openWarehouse(warehouse: Warehouse | null): void {
    if (!this.canManageInventory()) return;
    this.editingWarehouse.set(warehouse);
    this.warehouseForm.set(
      warehouse
        ? {
            name: warehouse.name ?? '',
            code: warehouse.code ?? '',
            description: warehouse.description ?? '',
            is_default: !!warehouse.is_default,
            is_active: warehouse.is_active !== false,
          }
        : emptyWarehouseForm(),
    );
    this.warehouseDialog.set(true);
  }

  patchWarehouse(change: Partial<WarehouseForm>): void {
    this.warehouseForm.update((f) => ({ ...f, ...change }));
  }

  closeWarehouse(): void {
    if (this.busy()) return;
    this.warehouseDialog.set(false);
  }

  saveWarehouse(event?: Event): void {
    event?.preventDefault();
    if (this.busy() || !this.canManageInventory()) return;
    const form = this.warehouseForm();
    if (form.name.trim().length < 2 || form.code.trim() === '') {
      this.toast.error('Informe nome e código do depósito.');
      return;
    }
    this.busy.set(true);
    this.api.saveWarehouse(form, this.editingWarehouse()?.id ?? null).subscribe({
      next: () => {
        this.busy.set(false);
        this.warehouseDialog.set(false);
        this.loadInventory();
        this.toast.success('Depósito salvo.');
      },
      error: () => {
        this.busy.set(false);
        this.toast.error('Não foi possível salvar o depósito.');
      },
    });
  }

  openNewCount(): void {
    if (!this.canManageInventory()) return;
    const warehouse = countWarehouse(this.warehouses());
    if (!warehouse?.id) return;
    this.countForm.set({ name: newCountName(new Date()), warehouse_id: warehouse.id });
    this.countCreateDialog.set(true);
  }

  patchCountForm(change: Partial<{ name: string; warehouse_id: number }>): void {
    this.countForm.update((f) => ({ ...f, ...change }));
  }

  closeNewCount(): void {
    if (this.busy()) return;
    this.countCreateDialog.set(false);
  }

  createCount(event?: Event): void {
    event?.preventDefault();
    const form = this.countForm();
    if (this.busy() || !this.canManageInventory()) return;
    if (form.name.trim().length < 2 || !form.warehouse_id) return;
    this.busy.set(true);
    this.api.createInventoryCount(form).subscribe({
      next: (answer) => {
        this.busy.set(false);
        this.countCreateDialog.set(false);
        this.loadInventory();
        if (answer.data?.id) this.openCount(answer.data.id);
        this.toast.success('Contagem iniciada.');
      },
      error: () => {
        this.busy.set(false);
        this.toast.error('Não foi possível iniciar a contagem.');
      },
    });
  }

  /** Only the count opened last is shown: an older answer arriving late is dropped. */
  openCount(id: number | undefined): void {
    if (!id) return;
    this.countAnswer.run(this.api.inventoryCount(id), {
      next: (answer) => {
        this.selectedCount.set(answer.data);
        this.countValues.set(initialCountValues(answer.data));
      },
      error: () => this.toast.error('Não foi possível abrir a contagem.'),
    });
  }

  closeCount(): void {
    if (this.busy()) return;
    this.countAnswer.cancel();
    this.selectedCount.set(null);
  }

  setCountValue(change: { id: number; value: number | null }): void {
    this.countValues.update((values) => ({ ...values, [change.id]: change.value }));
  }

  saveCount(complete: boolean): void {
    const count = this.selectedCount();
    if (!count?.id || count.status === 'completed' || this.busy()) return;
    if (!this.canManageInventory()) return;
    const values = this.countValues();
    if (complete && !everyItemCounted(count, values)) {
      this.toast.error('Conte todos os itens antes de concluir o inventário.');
      return;
    }
    const id = count.id;
    this.busy.set(true);
    this.api.saveInventoryCountItems(id, countItemsToSend(count, values)).subscribe({
      next: () => {
        if (!complete) {
          this.busy.set(false);
          this.toast.success('Contagem salva como rascunho.');
          this.openCount(id);
          return;
        }
        this.api.completeInventoryCount(id).subscribe({
          next: () => {
            this.busy.set(false);
            this.selectedCount.set(null);
            this.loadPosition();
            this.loadInventory();
            this.toast.success('Inventário concluído e saldos atualizados.');
          },
          error: () => {
            this.busy.set(false);
            this.toast.error('Não foi possível concluir o inventário.');
          },
        });
      },
      error: () => {
        this.busy.set(false);
        this.toast.error('Não foi possível salvar a contagem.');
      },
    });
  }

  protected readonly countDate = formatDate;
}
