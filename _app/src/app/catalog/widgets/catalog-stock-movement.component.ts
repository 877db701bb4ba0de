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
import {
  CatalogItem,
  StockMovementInput,
  StockMovementType,
  Warehouse,
} from '../../core/api/catalog.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { DecimalFieldComponent, DecimalFieldScope } from '../../shared/forms';
import { MovementForm, checkMovement, emptyMovementForm } from './stock-movement';

/** Records an entry, exit or adjustment for one product. The caller does the write. */
@Component({
  selector: 'app-catalog-stock-movement',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogComponent, DialogActionsComponent, DecimalFieldComponent],
  providers: [DecimalFieldScope],
  template: `
    <app-dialog
      [open]="open()"
      (openChange)="$event || close()"
      [title]="t('stock.title')"
      [description]="description()"
      maxWidth="540px"
      [busy]="busy()"
    >
      <form id="stock-movement-form" novalidate class="form-grid" (submit)="submit($event)">
        <label class="field">
          <span>{{ t('stock.typeLabel') }}</span>
          <select
            name="movement_type"
            [value]="form().type"
            (change)="setType($any($event.target).value)"
          >
            @for (type of types; track type) {
              <option [value]="type" [selected]="type === form().type">
                {{ t('stock.' + type) }}
              </option>
            }
          </select>
        </label>
        <label class="field">
          <span>{{ t('stock.quantityLabel') }}</span>
          <app-decimal-field
            name="quantity"
            [decimals]="3"
            [optional]="true"
            [required]="true"
            [value]="form().quantity"
            (valueChange)="setQuantity($event)"
          />
        </label>
        @if (form().type === 'adjustment') {
          <p class="field-hint field-full">{{ t('stock.adjustmentHint') }}</p>
        }
        @if (activeWarehouses().length) {
          <label class="field field-full">
            <span>{{ t('stock.warehouseLabel') }}</span>
            <select name="warehouse_id" (change)="setWarehouse($any($event.target).value)">
              @for (w of activeWarehouses(); track w.id) {
                <option [value]="w.id" [selected]="w.id === form().warehouseId">
                  {{ w.name }}{{ w.code ? ' · ' + w.code : '' }}
                </option>
              }
            </select>
          </label>
        }
        <label class="field field-full">
          <span>{{ t('stock.reasonLabel') }}</span>
          <input
            name="reason"
            [placeholder]="t('stock.reasonPlaceholder')"
            [value]="form().reason"
            (input)="patch({ reason: $any($event.target).value })"
          />
        </label>
        <label class="field field-full">
          <span>{{ t('stock.noteLabel') }}</span>
          <textarea
            name="note"
            rows="2"
            [placeholder]="t('stock.notePlaceholder')"
            [value]="form().note"
            (input)="patch({ note: $any($event.target).value })"
          ></textarea>
        </label>
        @if (message()) {
          <p class="movement-error field-full" role="alert">{{ message() }}</p>
        }
      </form>
      <div dialog-footer>
        <app-dialog-actions
          confirmType="submit"
          form="stock-movement-form"
          [cancelLabel]="t('stock.cancel')"
          [confirmLabel]="t('stock.register')"
          [busyLabel]="t('stock.registering')"
          [busy]="busy()"
          (cancelled)="close()"
        />
      </div>
    </app-dialog>
  `,
  styleUrl: './catalog-form-grid.css',
  styles: `
    .field-hint {
      margin: -6px 0 0;
      color: var(--ink-soft);
      font-size: var(--text-xs);
    }
    .movement-error {
      margin: 0;
      padding: 10px 12px;
      border-radius: 10px;
      background: color-mix(in srgb, var(--danger) 8%, transparent);
      color: var(--danger);
      font-size: var(--text-sm);
    }
    @media (max-width: 560px) {
      .form-grid {
        grid-template-columns: 1fr;
      }
    }
  `,
})
export class CatalogStockMovementComponent {
  readonly open = input(false);
  readonly item = input<CatalogItem | null>(null);
  readonly busy = input(false);
  readonly warehouses = input<readonly Warehouse[]>([]);
  readonly closed = output<void>();
  readonly submitted = output<StockMovementInput>();

  protected readonly t = inject(I18nService).copy('products');
  protected readonly types: readonly StockMovementType[] = ['in', 'out', 'adjustment'];
  private readonly numberFields = inject(DecimalFieldScope);
  protected readonly form = signal<MovementForm>(emptyMovementForm([]));
  protected readonly message = signal('');
  protected readonly activeWarehouses = computed(() =>
    this.warehouses().filter((w) => w.is_active !== false),
  );
  protected readonly description = computed(() => {
    const name = this.item()?.name;
    return name ? `${this.t('stock.registryFor')} ${name}.` : this.t('stock.historyNote');
  });

  constructor() {
    // Every opening starts from a clean form.
    effect(() => {
      if (!this.open()) return;
      untracked(() => {
        this.form.set(emptyMovementForm(this.warehouses()));
        this.message.set('');
      });
    });
  }

  protected patch(change: Partial<MovementForm>): void {
    this.form.update((f) => ({ ...f, ...change }));
  }

  protected setType(type: StockMovementType): void {
    this.patch({ type });
    this.message.set('');
  }

  protected setQuantity(quantity: number | null): void {
    this.patch({ quantity });
    this.message.set('');
  }

  protected setWarehouse(value: string): void {
    const id = Number(value);
    this.patch({ warehouseId: Number.isFinite(id) && value !== '' ? id : null });
  }

  protected submit(event: Event): void {
    event.preventDefault();
    if (this.busy() || this.numberFields.hasErrors()) return;
    const check = checkMovement(this.form());
    if (!check.ok) {
      this.message.set(this.t(check.errorKey));
      return;
    }
    this.message.set('');
    this.submitted.emit(check.movement);
  }

  protected close(): void {
    if (this.busy()) return;
    this.closed.emit();
  }
}
