import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

/** The bar over a registry table while rows are selected: the caller's count and actions, and "Limpar". */
@Component({
  selector: 'app-registry-bulk-bar',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <div class="registry-bulk-bar" role="region" [attr.aria-label]="label()">
      <strong class="registry-bulk-bar__count">{{ countText() }}</strong>
      <div class="registry-bulk-bar__actions">
        <ng-content />
        <button
          type="button"
          class="registry-bulk-bar__clear"
          [disabled]="disabled()"
          (click)="cleared.emit()"
        >
          {{ clearLabel() }}
        </button>
      </div>
    </div>
  `,
  styles: `
    .registry-bulk-bar {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 10px 16px;
      padding: 10px 14px;
      margin: 10px 0;
      border: 1px solid var(--purple);
      border-radius: 12px;
      background: color-mix(in srgb, var(--purple) 8%, var(--card));
      color: var(--ink);
      font-size: var(--text-sm, 0.875rem);
    }
    .registry-bulk-bar__actions {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
      margin-left: auto;
    }
    .registry-bulk-bar__actions ::ng-deep button {
      height: 32px;
      padding: 0 12px;
      border: 1px solid var(--line);
      border-radius: 8px;
      background: var(--card);
      color: var(--ink);
      font: inherit;
      font-weight: 600;
      cursor: pointer;
    }
    .registry-bulk-bar__actions ::ng-deep button.danger {
      border-color: var(--danger);
      color: var(--danger);
    }
    .registry-bulk-bar__actions ::ng-deep button:disabled {
      opacity: 0.5;
      cursor: not-allowed;
    }
  `,
})
export class RegistryBulkBarComponent {
  /** "3 clientes selecionados", in the caller's words. */
  readonly countText = input.required<string>();
  readonly label = input('Ações em lote');
  readonly clearLabel = input('Limpar');
  readonly disabled = input(false);
  readonly cleared = output<void>();
}
