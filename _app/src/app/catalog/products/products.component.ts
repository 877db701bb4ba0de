import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-products',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Catálogo</h1></section>`,
})
export class ProductsComponent {}
