import '../../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { CatalogItem, StockMovement } from '../../core/api/catalog.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { formatDateTime, formatQuantity } from '../../shared/format';
import { isAtOrBelowMinimum } from '../catalog-rules';
import { movementTone } from './item-page';

/** The product's balance and its last movements. */
@Component({
  selector: 'app-item-stock',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    @let r = record();
    @let unit = r?.unit || 'un';
    <section class="form-section">
      <div class="stock-head">
        <div>
          <p class="stock-kicker">{{ t('item.stockPosition') }}</p>
          <strong class="stock-balance">{{ qty(r?.stock_quantity) }} {{ unit }}</strong>
          <p class="stock-min">
            {{ t('item.minStockLabel') }} {{ qty(r?.minimum_stock) }} {{ unit }}
          </p>
        </div>
        @if (canMove()) {
          <button type="button" class="customer-create" (click)="moveRequested.emit()">
            {{ t('stock.title') }}
          </button>
        }
      </div>
      @if (low()) {
        <p class="stock-alert" role="status">{{ t('item.stockAlert') }}</p>
      }
      <h3>{{ t('item.lastMovements') }} · {{ movements().length }} {{ t('item.recordsCount') }}</h3>
      <ul class="record-list">
        @for (m of movements(); track m.id) {
          @let tone = toneOf(m.movement_type);
          <li class="movement movement--{{ tone }}">
            <div>
              <strong>{{ label(m.movement_type) }} {{ signed(m.quantity) }} {{ unit }}</strong>
              <small>{{ m.reason || m.note || t('item.noReason') }}</small>
              @if (m.reason && m.note) {
                <small>{{ m.note }}</small>
              }
            </div>
            <div class="movement-meta">
              <span>{{ t('item.stockBalance') }} {{ qty(m.balance_after) }} {{ unit }}</span>
              <small>{{ m.user_name || t('item.system') }} · {{ when(m.created_at) }}</small>
            </div>
          </li>
        } @empty {
          <li class="stock-min">{{ t('item.noMovements') }}</li>
        }
      </ul>
    </section>
  `,
  styles: `
    .stock-head {
      display: flex;
      justify-content: space-between;
      align-items: flex-start;
      gap: 12px;
    }
    .stock-kicker {
      margin: 0;
      font-family: var(--font-mono);
      font-size: var(--text-xs);
      letter-spacing: 0.1em;
      color: var(--muted);
    }
    .stock-balance {
      font-family: var(--font-display);
      font-size: var(--text-4xl);
    }
    .stock-min {
      margin: 0;
      color: var(--ink-soft);
      font-size: var(--text-sm);
    }
    .stock-alert {
      padding: 10px 12px;
      border-radius: 10px;
      background: color-mix(in srgb, var(--danger) 8%, transparent);
      color: var(--danger);
      font-size: var(--text-sm);
    }
    .movement small {
      display: block;
      color: var(--muted);
    }
    .movement {
      border-left: 3px solid var(--success);
    }
    .movement--out {
      border-left-color: var(--danger);
    }
    .movement--adjustment {
      border-left-color: var(--gold);
    }
    .movement-meta {
      text-align: right;
      font-size: var(--text-sm);
    }
  `,
})
export class ItemStockComponent {
  readonly record = input<CatalogItem | null>(null);
  readonly movements = input<readonly StockMovement[]>([]);
  readonly canMove = input(false);
  readonly moveRequested = output<void>();

  protected readonly t = inject(I18nService).copy('products');
  protected readonly qty = formatQuantity;
  protected readonly toneOf = movementTone;
  protected readonly low = computed(() => {
    const r = this.record();
    return !!r && isAtOrBelowMinimum(r);
  });

  protected label(type: string | undefined): string {
    return this.t(type === 'in' ? 'stock.in' : type === 'out' ? 'stock.out' : 'stock.adjustment');
  }

  protected signed(quantity: number | undefined): string {
    const n = Number(quantity ?? 0);
    return `${n > 0 ? '+' : ''}${formatQuantity(n)}`;
  }

  protected when(value: string | undefined): string {
    return formatDateTime(value, '', ' · ');
  }
}
