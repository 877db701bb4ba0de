import { ChangeDetectionStrategy, Component, input } from '@angular/core';

import { IconComponent } from '../../shared/components/icon/icon.component';

/**
 * The submit button of a sign-in form. It sits on the page's own `<button>`, so the page's
 * `.auth-submit` style still reaches it; while busy it shows the busy text and blocks a second send.
 */
@Component({
  // On the page's own button, so the form's native submit and `.auth-submit` style stay.
  // eslint-disable-next-line @angular-eslint/component-selector
  selector: 'button[appAuthSubmit]',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  host: {
    type: 'submit',
    class: 'auth-submit',
    '[disabled]': 'invalid() || busy()',
    '[attr.aria-busy]': "busy() ? 'true' : null",
  },
  template: `
    @if (busy()) {
      {{ busyLabel() }}
    } @else {
      {{ label() }} <app-icon name="arrow-right" />
    }
  `,
})
export class AuthSubmitComponent {
  readonly label = input.required<string>();
  readonly busyLabel = input.required<string>();
  readonly busy = input(false);
  readonly invalid = input(false);
}
