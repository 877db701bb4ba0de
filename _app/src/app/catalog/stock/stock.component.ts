import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-stock',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Estoque</h1></section>`,
})
export class StockComponent {}
