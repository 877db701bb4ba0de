import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-suppliers',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Fornecedores</h1></section>`,
})
export class SuppliersComponent {}
