import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-register',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Criar conta</h1></section>`,
})
export class RegisterComponent {}
