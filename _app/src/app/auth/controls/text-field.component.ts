import { ChangeDetectionStrategy, Component, forwardRef, input } from '@angular/core';
import { NG_VALUE_ACCESSOR } from '@angular/forms';

import { toTitleCase } from '../../core/auth/session-user';
import { nextControlId } from './control-ids';
import { FieldControl } from './field-control';
import { FieldFrameComponent } from './field-frame.component';

@Component({
  selector: 'app-text-field',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [FieldFrameComponent],
  providers: [
    { provide: NG_VALUE_ACCESSOR, useExisting: forwardRef(() => TextFieldComponent), multi: true },
  ],
  template: `
    <app-field-frame [field]="this">
      <ng-container ngProjectAs="[action]"><ng-content select="[action]" /></ng-container>
      <div class="box" [class.has-icon]="hasIcon()">
        <span class="icon"><ng-content select="[icon]" /></span>
        <input
          [id]="inputId()"
          [type]="type()"
          [value]="value()"
          [placeholder]="placeholder()"
          [required]="required()"
          [disabled]="disabled()"
          [attr.autocomplete]="autoComplete() || null"
          [attr.autocapitalize]="capitalizeWords() ? 'words' : autoCapitalize() || null"
          [style.text-transform]="capitalizeWords() ? 'capitalize' : null"
          [attr.aria-invalid]="error() ? 'true' : null"
          [attr.aria-describedby]="error() ? errorId() : null"
          (input)="onInput($event)"
          (blur)="onBlur()"
        />
      </div>
    </app-field-frame>
  `,
  styleUrl: './field.css',
})
export class TextFieldComponent extends FieldControl {
  readonly label = input('');
  readonly type = input('text');
  readonly placeholder = input('');
  readonly autoComplete = input<string>();
  readonly autoCapitalize = input<string>();
  readonly capitalizeWords = input(false);
  readonly hasIcon = input(false);

  protected readonly generatedId = nextControlId('field');

  // What the form holds, which a written value shown title-cased may differ from.
  private formValue = '';

  override writeValue(value: unknown): void {
    this.formValue = value === null || value === undefined ? '' : String(value);
    super.writeValue(value);
  }

  protected override accept(value: unknown): string {
    const text = String(value);
    return this.capitalizeWords() ? toTitleCase(text) : text;
  }

  protected override report(value: string): void {
    this.formValue = value;
    super.report(value);
  }

  protected onInput(event: Event): void {
    const el = event.target as HTMLInputElement;
    let text = el.value;
    if (this.capitalizeWords()) {
      const titled = toTitleCase(text);
      if (titled !== text) {
        const { selectionStart, selectionEnd } = el;
        el.value = titled;
        // Inputs such as e-mail have no selection to put back.
        if (selectionStart !== null) el.setSelectionRange(selectionStart, selectionEnd);
        text = titled;
      }
    }
    this.report(text);
  }

  protected onBlur(): void {
    if (this.capitalizeWords()) {
      const titled = toTitleCase(this.value().trim());
      if (titled !== this.formValue) this.report(titled);
    }
    this.onTouched();
  }
}
