import { ChangeDetectionStrategy, Component, computed, input, output, signal } from '@angular/core';
import { formatCentsBRL, toCents } from '../../shared/format/money';
import { isOpenStatus } from '../sales-rules';
import { cardAction, itemCount, kindChip, progressOf, shortDateTime } from '../sales-page.logic';
import { SaleDocument, SaleKind } from '../sales.models';

type Filter = 'all' | SaleKind;

/** The commercial pipeline: one card per document with its next step. */
@Component({
  selector: 'app-sales-pipeline',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { id: 'pipeline' },
  template: `
    <section class="sales-pipeline" aria-labelledby="pipeline-title">
      <p class="sales-eyebrow">02 / FLUXO COMERCIAL</p>
      <h2 id="pipeline-title">Um funil. Três tipos de documento.</h2>
      <p class="sales-lead">
        Acompanhe orçamento, pedido e venda no mesmo lugar com o próximo passo sempre claro.
      </p>
      <div class="sales-filters" role="group" aria-label="Filtrar operações">
        @for (f of filters(); track f.id) {
          <button
            type="button"
            class="sales-chip"
            [class.sales-chip--on]="filter() === f.id"
            [attr.aria-pressed]="filter() === f.id"
            (click)="filter.set(f.id)"
          >
            {{ f.label }}
          </button>
        }
      </div>
      @if (!shown().length) {
        <div class="sales-empty">
          <strong>Nenhuma operação encontrada</strong>
          <p>As operações abertas ou concluídas aparecerão aqui organizadas por etapa comercial.</p>
        </div>
      } @else {
        <ul class="sales-cards">
          @for (doc of shown(); track doc.id) {
            @let step = progress(doc.status);
            @let next = action(doc);
            <li class="sales-card">
              <div class="sales-card__top">
                <span class="sales-tag">{{ chip(doc.kind) }}</span>
                <small>{{ when(doc.updatedAt) }}</small>
              </div>
              <strong>{{ doc.customerName || 'Consumidor Final (PDV)' }}</strong>
              <small>#{{ doc.number }} · {{ items(doc) }}</small>
              <span class="sales-card__total">{{ total(doc) }}</span>
              <div
                class="sales-progress"
                role="progressbar"
                [attr.aria-valuenow]="step.percent"
                aria-valuemin="0"
                aria-valuemax="100"
                [attr.aria-label]="step.label"
              >
                <span [style.width.%]="step.percent"></span>
              </div>
              <small>{{ step.label }}</small>
              <button type="button" class="secondary-button button--sm" (click)="act(doc)">
                {{ next.label }}
              </button>
            </li>
          }
        </ul>
      }
    </section>
  `,
})
export class SalesPipelineComponent {
  readonly documents = input.required<readonly SaleDocument[]>();
  readonly continueRequested = output<{ document: SaleDocument; target: SaleKind }>();
  readonly viewRequested = output<SaleDocument>();

  protected readonly filter = signal<Filter>('all');
  protected readonly filters = computed(() => {
    const open = (kind: string) =>
      this.documents().filter((d) => d.kind === kind && isOpenStatus(d.status)).length;
    return [
      { id: 'all' as Filter, label: 'Todos' },
      { id: 'quotes' as Filter, label: `Orçamentos (${open('quotes')})` },
      { id: 'orders' as Filter, label: `Pedidos (${open('orders')})` },
      { id: 'sales' as Filter, label: `Vendas (${open('sales')})` },
    ];
  });
  protected readonly shown = computed(() => {
    const f = this.filter();
    return f === 'all' ? this.documents() : this.documents().filter((d) => d.kind === f);
  });

  protected readonly progress = progressOf;
  protected readonly action = cardAction;
  protected readonly chip = kindChip;
  protected readonly items = itemCount;
  protected readonly when = shortDateTime;
  protected total = (doc: SaleDocument) => formatCentsBRL(toCents(doc.total), 0);

  protected act(doc: SaleDocument): void {
    const next = cardAction(doc);
    if (next.kind === 'continue')
      this.continueRequested.emit({ document: doc, target: next.target });
    else this.viewRequested.emit(doc);
  }
}
