import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-terms',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Termos de uso</h1></section>`,
})
export class TermsComponent {}
