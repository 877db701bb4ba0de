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
  styleUrl: './registry-strips.css',
  styles: `
    .registry-bulk-bar {
      padding: 10px 14px;
      border: 1px solid var(--purple);
      background: color-mix(in srgb, var(--purple) 8%, var(--card));
    }
    .registry-bulk-bar__actions {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
      margin-left: auto;
    }
    .registry-bulk-bar__actions ::ng-deep button {
      height: 32px;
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
