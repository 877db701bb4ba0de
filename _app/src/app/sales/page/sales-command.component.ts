import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { formatCentsBRL } from '../../shared/format/money';
import { localDate } from '../composer/composer-operations';
import { commandFigures } from '../sales-page.logic';
import { SaleDocument } from '../sales.models';

/** Four figures over the loaded documents. */
@Component({
  selector: 'app-sales-command',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    @let f = figures();
    <section class="sales-command" aria-label="Indicadores comerciais">
      <div>
        <p class="sales-eyebrow">PDV HOJE</p>
        <strong>{{ brl(f.todayTotal) }}</strong><small>{{ f.todayText }}</small>
      </div>
      <div>
        <p class="sales-eyebrow">EM NEGOCIAÇÃO</p>
        <strong>{{ brl(f.openTotal) }}</strong><small>{{ f.openText }}</small>
      </div>
      <div>
        <p class="sales-eyebrow">TICKET MÉDIO</p>
        <strong>{{ brl(f.averageTicket) }}</strong><small>por operação concluída</small>
      </div>
      <div>
        <p class="sales-eyebrow">PRECISAM DE AÇÃO</p>
        <strong>{{ f.needAction }}</strong><small>rascunho ou pendente</small>
      </div>
    </section>
  `,
})
export class SalesCommandComponent {
  readonly documents = input.required<readonly SaleDocument[]>();
  // "Today" is fixed when the strip is made, as the local date.
  private readonly today = localDate(new Date());
  protected readonly figures = computed(() => commandFigures(this.documents(), this.today));
  protected readonly brl = (cents: number) => formatCentsBRL(cents, 0);
}
