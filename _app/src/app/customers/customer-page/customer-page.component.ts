import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-customer-page',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Cliente</h1></section>`,
})
export class CustomerPageComponent {}
