import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-supplier-page',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Fornecedor</h1></section>`,
})
export class SupplierPageComponent {}
