import '../../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { CatalogKind, CatalogUnit } from '../../core/api/catalog.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { DecimalFieldComponent, MAX_AMOUNT } from '../../shared/forms';
import { optionalLimit } from '../catalog-item-page/item-page';
import { ItemForm, availableUnits, unitOptionLabel } from '../products/products-page';

/**
 * The item's prices, codes, unit and minimum (or duration), shared by the quick form and the
 * record page; `withLimits` adds the record page's discount and minimum price limits.
 */
@Component({
  selector: 'app-catalog-item-fields',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DecimalFieldComponent],
  template: `
    @let f = form();
    <label class="item-field"
      ><span>{{ t('detail.salePriceLabel') }}</span
      ><app-decimal-field
        name="sale_price"
        [min]="0"
        [max]="maxAmount"
        [disabled]="disabled()"
        [value]="f.sale_price"
        (valueChange)="changed.emit({ sale_price: $event ?? 0 })"
    /></label>
    <label class="item-field"
      ><span>{{ t('detail.costLabel') }}</span
      ><app-decimal-field
        name="cost_price"
        [min]="0"
        [max]="maxAmount"
        [disabled]="disabled()"
        [value]="f.cost_price"
        (valueChange)="changed.emit({ cost_price: $event ?? 0 })"
    /></label>
    @if (withLimits()) {
      <label class="item-field"
        ><span>{{ t('item.maxDiscountLabel') }}</span
        ><app-decimal-field
          name="max_discount_percent"
          [min]="0"
          [max]="100"
          [optional]="true"
          [placeholder]="t('item.maxDiscountPlaceholder')"
          [disabled]="disabled()"
          [value]="f.max_discount_percent ?? null"
          (valueChange)="changed.emit({ max_discount_percent: limit($event) })"
      /></label>
      <label class="item-field"
        ><span>{{ t('item.minPriceLabel') }}</span
        ><app-decimal-field
          name="min_price"
          [min]="0"
          [max]="maxAmount"
          [optional]="true"
          [placeholder]="t('item.minPricePlaceholder')"
          [disabled]="disabled()"
          [value]="f.min_price ?? null"
          (valueChange)="changed.emit({ min_price: limit($event) })"
      /></label>
    }
    @if (kind() === 'product') {
      <label class="item-field"
        ><span>{{ t('detail.skuLabel') }}</span
        ><input
          name="sku"
          [disabled]="disabled()"
          [value]="f.sku"
          (input)="changed.emit({ sku: $any($event.target).value })"
      /></label>
      <label class="item-field"
        ><span>{{ t('detail.barcodeLabel') }}</span
        ><input
          name="barcode"
          [disabled]="disabled()"
          [value]="f.barcode"
          (input)="changed.emit({ barcode: $any($event.target).value })"
      /></label>
      <label class="item-field"
        ><span>{{ t('item.unitLabel') }}</span
        ><select
          name="unit"
          [disabled]="disabled()"
          (change)="changed.emit({ unit: $any($event.target).value })"
        >
          @for (u of unitOptions(); track u.code) {
            <option [value]="u.code" [selected]="u.code === (f.unit || 'un')">
              {{ unitLabel(u) }}
            </option>
          }
        </select></label
      >
      <label class="item-field"
        ><span>{{ t('registry.minimum') }}</span
        ><app-decimal-field
          name="minimum_stock"
          [decimals]="3"
          [min]="0"
          [disabled]="disabled()"
          [value]="f.minimum_stock"
          (valueChange)="changed.emit({ minimum_stock: $event ?? 0 })"
      /></label>
    } @else {
      <label class="item-field"
        ><span>{{ t('detail.durationLabel') }} (min)</span
        ><app-decimal-field
          name="duration_minutes"
          [decimals]="0"
          [min]="1"
          [optional]="true"
          [disabled]="disabled()"
          [value]="f.duration_minutes"
          (valueChange)="changed.emit({ duration_minutes: $event })"
      /></label>
    }
  `,
  styles: `
    :host {
      display: contents;
    }
    .item-field {
      display: grid;
      align-content: start;
      gap: 6px;
      font-size: var(--text-sm);
      font-weight: 600;
    }
  `,
})
export class CatalogItemFieldsComponent {
  readonly kind = input<CatalogKind>('product');
  readonly form = input.required<ItemForm>();
  readonly units = input<readonly CatalogUnit[]>([]);
  readonly disabled = input(false);
  readonly withLimits = input(false);
  readonly changed = output<Partial<ItemForm>>();

  protected readonly t = inject(I18nService).copy('products');
  protected readonly maxAmount = MAX_AMOUNT;
  protected readonly unitOptions = computed(() => availableUnits(this.units(), this.form().unit));
  protected readonly unitLabel = unitOptionLabel;

  protected readonly limit = optionalLimit;
}
