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
  styles: `
    .registry-load-error {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      justify-content: center;
      gap: 10px 16px;
      padding: 12px 14px;
      margin: 10px 0;
      border: 1px solid var(--danger);
      border-radius: 12px;
      background: color-mix(in srgb, var(--danger) 8%, var(--card));
      color: var(--ink);
      font-size: var(--text-sm, 0.875rem);
    }
    .registry-load-error button {
      min-height: 32px;
      padding: 0 12px;
      border: 1px solid var(--line);
      border-radius: 8px;
      background: var(--card);
      color: var(--ink);
      font: inherit;
      font-weight: 600;
      cursor: pointer;
    }
  `,
})
export class RegistryLoadErrorComponent {
  readonly message = input.required<string>();
  readonly retryLabel = input<string>(registryRetryText);
  readonly retry = output<void>();
}
