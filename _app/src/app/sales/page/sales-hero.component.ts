import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { localDate } from '../composer/composer-operations';
import { heroCounts } from '../sales-page.logic';
import { SaleDocument } from '../sales.models';

/** The sales banner with its live radar. */
@Component({
  selector: 'app-sales-hero',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="sales-hero">
      <div class="sales-hero__copy">
        <p class="sales-eyebrow">VENDAS / PEDIDOS / ORÇAMENTOS</p>
        <h1>Uma central para vender.<br />Sem perder o contexto.</h1>
        <p>
          Abra várias negociações ao mesmo tempo, transforme orçamento em pedido e pedido em venda
          sem redigitar cliente, produtos, descontos ou condições.
        </p>
        <div class="sales-hero__actions">
          <button type="button" class="submit-button" (click)="openCreate.emit()">
            Nova operação
          </button>
          <button type="button" class="secondary-button" (click)="scrollToPipeline.emit()">
            Ver operações em andamento
          </button>
        </div>
      </div>
      <div class="sales-radar" aria-hidden="true">
        <img src="assets/images/quorvanta-logo.png" alt="" width="72" height="72" />
        <span class="sales-radar__node sales-radar__node--a"
          ><b>ORÇAMENTO</b> {{ counts().quotes }} abertos</span
        >
        <span class="sales-radar__node sales-radar__node--b"
          ><b>PEDIDO</b> {{ counts().orders }} em preparo</span
        >
        <span class="sales-radar__node sales-radar__node--c"
          ><b>VENDA</b> {{ counts().salesToday }} hoje</span
        >
      </div>
    </section>
  `,
})
export class SalesHeroComponent {
  readonly documents = input<readonly SaleDocument[]>([]);
  readonly openCreate = output<void>();
  readonly scrollToPipeline = output<void>();
  protected readonly counts = computed(() => heroCounts(this.documents(), localDate(new Date())));
}
