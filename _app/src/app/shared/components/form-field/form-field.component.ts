import { ChangeDetectionStrategy, Component, input } from '@angular/core';

/** A labelled wrapper around one form control, with its error or help line. */
@Component({
  selector: 'app-form-field',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: {
    class: 'form-field',
    '[class.form-field--full]': 'full()',
    '[class.form-field--invalid]': '!!error()',
  },
  template: `
    @if (label()) {
      <label class="form-field__label" [attr.for]="fieldId() || null">
        {{ label() }}
        @if (required()) {
          <span class="form-field__required" aria-hidden="true"> *</span>
        }
        <ng-content select="[labelExtra]" />
      </label>
    }
    <div class="form-field__control"><ng-content /></div>
    @if (error()) {
      <p class="form-field__error" role="alert">{{ error() }}</p>
    } @else if (help()) {
      <p class="form-field__help">{{ help() }}</p>
    }
  `,
  styles: `
    :host {
      display: grid;
      gap: 6px;
      min-width: 0;
    }
    :host(.form-field--full) {
      grid-column: 1 / -1;
    }
    .form-field__label {
      display: flex;
      align-items: center;
      gap: 6px;
      font-size: var(--text-xs, 0.75rem);
      font-weight: 700;
      color: var(--ink-soft);
    }
    .form-field__required {
      color: var(--danger);
    }
    .form-field__control {
      display: grid;
    }
    .form-field__control ::ng-deep > * {
      width: 100%;
    }
    .form-field__help,
    .form-field__error {
      margin: 0;
      font-size: var(--text-xs, 0.75rem);
      line-height: 1.4;
    }
    .form-field__help {
      color: var(--muted);
    }
    .form-field__error {
      color: var(--danger);
    }
    :host(.form-field--invalid) .form-field__control ::ng-deep > :is(input, select, textarea) {
      border-color: var(--danger);
      box-shadow: 0 0 0 3px rgba(178, 69, 59, 0.12);
    }
  `,
})
export class FormFieldComponent {
  readonly label = input<string>('');
  readonly fieldId = input<string>('');
  readonly required = input(false);
  readonly help = input<string>('');
  readonly error = input<string>('');
  readonly full = input(false);
}
