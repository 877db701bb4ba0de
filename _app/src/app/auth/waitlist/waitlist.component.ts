import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-waitlist',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Lista de espera</h1></section>`,
})
export class WaitlistComponent {}
