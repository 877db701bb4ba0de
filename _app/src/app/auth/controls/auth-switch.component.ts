import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { RouterLink } from '@angular/router';

/** "Question? Link" under a sign-in form. */
@Component({
  selector: 'app-auth-switch',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RouterLink],
  template: `<p class="auth-switch">
    {{ question() }} <a [routerLink]="href()"><ng-content /></a>
  </p>`,
  styles: `
    .auth-switch {
      margin: 0;
      text-align: center;
      font-size: var(--text-sm);
      color: var(--muted);
    }
    a {
      color: var(--purple-ink);
      font-weight: 700;
      text-decoration: none;
    }
    a:hover {
      text-decoration: underline;
    }
  `,
})
export class AuthSwitchComponent {
  readonly question = input.required<string>();
  readonly href = input.required<string>();
}
