import { ChangeDetectionStrategy, Component, inject, input, output } from '@angular/core';
import { InventoryCount, InventoryCountItem } from '../../core/api/catalog.models';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { formatQuantity } from '../../shared/format';
import { DecimalFieldComponent, DecimalFieldScope } from '../../shared/forms';
import { CountValues, countDifference } from './stock-rules';

/** One inventory count: expected against counted, typed while it is a draft. */
@Component({
  selector: 'app-stock-count-sheet',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogComponent, DialogActionsComponent, ButtonComponent, DecimalFieldComponent],
  providers: [DecimalFieldScope],
  template: `
    @let c = count();
    <app-dialog
      [open]="!!c"
      (openChange)="$event || closed.emit()"
      [title]="c?.name || 'Contagem de estoque'"
      [description]="(c?.warehouse_name || 'Depósito') + ' · compare o físico com o esperado.'"
      maxWidth="900px"
      [busy]="busy()"
    >
      @if (c) {
        @let draft = c.status !== 'completed';
        <p class="count-meta">
          {{ c.items?.length ?? 0 }} itens ·
          <span class="stock-tone" [class.stock-tone--healthy]="!draft">{{
            draft ? 'RASCUNHO' : 'CONCLUÍDO'
          }}</span>
        </p>
        <div class="table-wrap count-table">
          <table class="registry-table">
            <thead>
              <tr>
                <th scope="col">PRODUTO</th>
                <th scope="col">ESPERADO</th>
                <th scope="col">CONTADO</th>
                <th scope="col">DIFERENÇA</th>
              </tr>
            </thead>
            <tbody>
              @for (item of c.items ?? []; track item.catalog_item_id) {
                @let diff = difference(c, item);
                <tr>
                  <td>
                    <strong>{{ item.item_name }}</strong>
                    <small class="count-sku">{{ item.sku || 'Sem SKU' }}</small>
                  </td>
                  <td>{{ qty(item.expected_quantity) }} {{ item.unit || 'un' }}</td>
                  <td>
                    @if (draft) {
                      <app-decimal-field
                        [label]="'Contado de ' + item.item_name"
                        [decimals]="3"
                        [min]="0"
                        [optional]="true"
                        [value]="values()[item.catalog_item_id] ?? null"
                        (valueChange)="
                          valueChange.emit({ id: item.catalog_item_id, value: $event })
                        "
                      />
                    } @else {
                      {{ qty(item.counted_quantity) }} {{ item.unit || 'un' }}
                    }
                  </td>
                  <td [class.count-diff--neg]="diff < 0" [class.count-diff--pos]="diff > 0">
                    {{ diff > 0 ? '+' : '' }}{{ qty(diff) }}
                  </td>
                </tr>
              }
            </tbody>
          </table>
        </div>
      }
      @if (c) {
        @let editable = c.status !== 'completed' && canManage();
        <div dialog-footer>
          <app-dialog-actions
            cancelLabel="Fechar"
            [busy]="busy()"
            [confirmBusy]="false"
            [confirmLabel]="editable ? 'Concluir inventário' : ''"
            [confirmDisabled]="numberFields.hasErrors()"
            (confirmed)="complete.emit()"
            (cancelled)="closed.emit()"
          >
            @if (editable) {
              <app-button
                before-confirm
                variant="secondary"
                size="sm"
                [disabled]="busy() || numberFields.hasErrors()"
                (click)="saveDraft.emit()"
                >Salvar rascunho</app-button
              >
            }
          </app-dialog-actions>
        </div>
      }
    </app-dialog>
  `,
  styles: `
    .count-meta {
      margin: 0 0 12px;
      color: var(--ink-soft);
      font-size: var(--text-sm);
    }
    .count-table {
      max-height: 56vh;
      overflow: auto;
    }
    .count-table app-decimal-field {
      display: block;
      max-width: 140px;
    }
    .count-sku {
      display: block;
      color: var(--muted);
    }
    .count-diff--neg {
      color: var(--danger);
      font-weight: 700;
    }
    .count-diff--pos {
      color: var(--success);
      font-weight: 700;
    }
  `,
})
export class StockCountSheetComponent {
  readonly count = input<InventoryCount | null>(null);
  readonly values = input<CountValues>({});
  readonly busy = input(false);
  readonly canManage = input(false);
  readonly valueChange = output<{ id: number; value: number | null }>();
  readonly saveDraft = output<void>();
  readonly complete = output<void>();
  readonly closed = output<void>();

  protected readonly qty = formatQuantity;
  protected readonly numberFields = inject(DecimalFieldScope);

  protected difference(count: InventoryCount, item: InventoryCountItem): number {
    return countDifference(count, item, this.values());
  }
}
