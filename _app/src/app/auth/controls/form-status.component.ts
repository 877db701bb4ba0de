import { ChangeDetectionStrategy, Component, input } from '@angular/core';

/** The outcome line of a sign-in form; nothing without a message. */
@Component({
  selector: 'app-form-status',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    @if (message()) {
      <p
        class="form-status visible"
        [class]="tone()"
        [attr.role]="tone() === 'error' ? 'alert' : 'status'"
      >
        {{ message() }}
      </p>
    }
  `,
  styles: `
    .form-status {
      margin: 0;
      padding: 10px 12px;
      border-radius: 8px;
      font-size: var(--text-sm);
      background: color-mix(in srgb, var(--purple) 8%, var(--card));
      color: var(--ink);
    }
    .form-status.error {
      background: color-mix(in srgb, var(--danger) 10%, var(--card));
      color: var(--danger);
    }
    .form-status.success {
      background: color-mix(in srgb, var(--success) 10%, var(--card));
      color: var(--success);
    }
  `,
})
export class FormStatusComponent {
  readonly tone = input('info');
  readonly message = input<string | null>(null);
}
