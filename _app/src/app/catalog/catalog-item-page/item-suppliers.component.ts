import '../../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, inject, input, output } from '@angular/core';
import { ItemSupplierLink } from '../../core/api/catalog.models';
import { Supplier } from '../../core/api/supplier.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { formatBRL } from '../../shared/format';
import { DecimalFieldComponent, DecimalFieldScope, MAX_AMOUNT } from '../../shared/forms';
import { SupplierLinkForm } from './item-page';

/** The product's supplier links and the link dialog. The page writes. */
@Component({
  selector: 'app-item-suppliers',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogComponent, DialogActionsComponent, DecimalFieldComponent, DecimalFieldScope],
  template: `
    <section class="form-section">
      <p class="item-kicker">{{ t('item.supplierOrigin') }}</p>
      <div class="related-head">
        <div>
          <h2>{{ t('item.supplierLinksTitle') }}</h2>
          <p class="item-lead">{{ t('item.supplierLinksLead') }}</p>
        </div>
        @if (canManage()) {
          <button type="button" class="related-add" (click)="opened.emit(null)">
            {{ t('item.linkSupplier') }}
          </button>
        }
      </div>
      <ul class="record-list">
        @for (link of links(); track link.id) {
          <li>
            <div>
              <span class="catalog-status" [class.inactive]="!link.is_primary">{{
                t(link.is_primary ? 'item.supplierPrimary' : 'item.supplierAlternate')
              }}</span>
              <strong>{{ link.trade_name || link.legal_name }}</strong>
              <small>{{ link.legal_name }}</small>
              <small
                >{{ t('item.supplierSkuLabel') }} {{ link.supplier_sku || t('item.notInformed') }} ·
                {{ t('item.supplierCostLabel') }} {{ brl(link.cost_price) }} ·
                {{ t('item.supplierLeadLabel') }} {{ link.lead_time_days ?? 0 }} dia(s)</small
              >
            </div>
            @if (canManage()) {
              <div class="related-actions">
                <button type="button" class="secondary-action" (click)="opened.emit(link)">
                  Editar
                </button>
                <button type="button" class="secondary-action" (click)="removed.emit(link)">
                  {{ t('item.removeLink') }}
                </button>
              </div>
            }
          </li>
        } @empty {
          <li class="item-empty">{{ t('item.noSuppliers') }}</li>
        }
      </ul>
    </section>

    @let f = form();
    <app-dialog
      [open]="dialogOpen()"
      (openChange)="$event || closed.emit()"
      [title]="t(editing() ? 'item.editSupplierLink' : 'item.linkSupplier')"
      [description]="t('item.supplierLinkDescription')"
      maxWidth="650px"
      [busy]="busy()"
    >
      <form
        id="supplier-link-form"
        novalidate
        class="form-grid cols-2"
        appDecimalScope
        #linkFields="decimalScope"
        (submit)="submit($event, linkFields)"
      >
        <label class="link-field field-full"
          ><span>{{ t('detail.supplierLabel') }} *</span
          ><select
            name="supplier_id"
            required
            (change)="patch({ supplier_id: +$any($event.target).value })"
          >
            <option value="0" [selected]="!f.supplier_id">Selecione…</option>
            @for (s of suppliers(); track s.id) {
              <option [value]="s.id" [selected]="s.id === f.supplier_id">
                {{ s.trade_name || s.legal_name }}
              </option>
            }
          </select></label
        >
        <label class="link-field"
          ><span>{{ t('item.supplierSkuField') }}</span
          ><input
            name="supplier_sku"
            [value]="f.supplier_sku"
            (input)="patch({ supplier_sku: $any($event.target).value })"
        /></label>
        <label class="link-field"
          ><span>{{ t('item.purchaseCost') }}</span
          ><app-decimal-field
            name="cost_price"
            [min]="0"
            [max]="maxAmount"
            [value]="f.cost_price"
            (valueChange)="patch({ cost_price: $event ?? 0 })"
        /></label>
        <label class="link-field"
          ><span>{{ t('item.leadTime') }}</span
          ><app-decimal-field
            name="lead_time_days"
            [decimals]="0"
            [min]="0"
            [value]="f.lead_time_days"
            (valueChange)="patch({ lead_time_days: $event ?? 0 })"
        /></label>
        <label class="boolean-field"
          ><input
            type="checkbox"
            name="is_primary"
            [checked]="f.is_primary"
            (change)="patch({ is_primary: $any($event.target).checked })"
          />
          <span
            >{{ t('page.primarySupplier') }}
            <small class="field-hint">{{ t('item.supplierPrimaryHint') }}</small></span
          ></label
        >
      </form>
      <div dialog-footer>
        <app-dialog-actions
          confirmType="submit"
          form="supplier-link-form"
          [confirmLabel]="t('item.saveSupplierLink')"
          [confirmDisabled]="!f.supplier_id || linkFields.hasErrors()"
          [busy]="busy()"
          (cancelled)="closed.emit()"
        />
      </div>
    </app-dialog>
  `,
  styles: `
    .item-kicker {
      margin: 0;
      font-family: var(--font-mono);
      font-size: var(--text-xs);
      letter-spacing: 0.1em;
      color: var(--muted);
    }
    .item-lead,
    .item-empty {
      margin: 4px 0 0;
      color: var(--ink-soft);
      font-size: var(--text-sm);
    }
    .record-list small {
      display: block;
      color: var(--muted);
    }
    .link-field {
      display: grid;
      gap: 6px;
      font-size: var(--text-sm);
      font-weight: 600;
    }
  `,
})
export class ItemSuppliersComponent {
  readonly links = input<readonly ItemSupplierLink[]>([]);
  readonly suppliers = input<readonly Supplier[]>([]);
  readonly canManage = input(false);
  readonly dialogOpen = input(false);
  readonly editing = input(false);
  readonly form = input.required<SupplierLinkForm>();
  readonly busy = input(false);
  readonly opened = output<ItemSupplierLink | null>();
  readonly removed = output<ItemSupplierLink>();
  readonly formChange = output<Partial<SupplierLinkForm>>();
  readonly saved = output<void>();
  readonly closed = output<void>();

  protected readonly t = inject(I18nService).copy('products');
  protected readonly brl = formatBRL;
  protected readonly maxAmount = MAX_AMOUNT;

  protected patch(change: Partial<SupplierLinkForm>): void {
    this.formChange.emit(change);
  }

  protected submit(event: Event, fields: DecimalFieldScope): void {
    event.preventDefault();
    if (fields.hasErrors() || this.busy()) return;
    this.saved.emit();
  }
}
