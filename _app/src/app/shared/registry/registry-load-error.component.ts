import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

export const registryRetryText = 'Tentar novamente';

/** A list that could not be read: the caller's message and a retry, never an empty base. */
@Component({
  selector: 'app-registry-load-error',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <div class="registry-load-error" role="alert">
      <span>{{ message() }}</span>
      <button type="button" (click)="retry.emit()">{{ retryLabel() }}</button>
    </div>
  `,
  styleUrl: './registry-strips.css',
  styles: `
    .registry-load-error {
      justify-content: center;
      padding: 12px 14px;
      border: 1px solid var(--danger);
      background: color-mix(in srgb, var(--danger) 8%, var(--card));
    }
    .registry-load-error button {
      min-height: 32px;
    }
  `,
})
export class RegistryLoadErrorComponent {
  readonly message = input.required<string>();
  readonly retryLabel = input<string>(registryRetryText);
  readonly retry = output<void>();
}
