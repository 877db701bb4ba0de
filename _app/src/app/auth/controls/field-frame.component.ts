import { ChangeDetectionStrategy, Component, input } from '@angular/core';

import type { FieldControl } from './field-control';

/**
 * What every sign-in field draws around its control: the label (with an optional action beside
 * it), the error line, which keeps its height while empty so the form does not jump, and the help.
 */
@Component({
  selector: 'app-field-frame',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <div class="field">
      <div class="label-row">
        <label [for]="field().inputId()">{{ field().label() }}</label>
        <ng-content select="[action]" />
      </div>
      <ng-content />
      @if (field().error(); as error) {
        <p class="error" [id]="field().errorId()">{{ error }}</p>
      } @else {
        <p class="error" aria-hidden="true"></p>
      }
      @if (field().help(); as help) {
        <p class="field-help">{{ help }}</p>
      }
    </div>
  `,
  styles: `
    :host {
      display: block;
      min-width: 0;
    }
    .field {
      display: grid;
      grid-template-columns: minmax(0, 1fr);
      gap: 6px;
    }
    .label-row {
      display: flex;
      align-items: baseline;
      justify-content: space-between;
      gap: 8px;
    }
    label {
      font-size: var(--text-xs);
      font-weight: 700;
      color: var(--ink-soft);
    }
    .error {
      min-height: 13px;
      margin: 0;
      font-size: var(--text-xs);
      line-height: 13px;
      color: var(--danger);
    }
    .field-help {
      margin: 0;
      font-size: var(--text-xs);
      color: var(--muted);
    }
  `,
})
export class FieldFrameComponent {
  readonly field = input.required<FieldControl>();
}
