import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-accept-invite',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Aceitar convite</h1></section>`,
})
export class AcceptInviteComponent {}
