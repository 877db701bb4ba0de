import { ChangeDetectionStrategy, Component, forwardRef, input } from '@angular/core';
import { NG_VALUE_ACCESSOR } from '@angular/forms';

import { ValueAccessorBase } from './value-accessor';

@Component({
  selector: 'app-checkbox',
  changeDetection: ChangeDetectionStrategy.OnPush,
  providers: [
    { provide: NG_VALUE_ACCESSOR, useExisting: forwardRef(() => CheckboxComponent), multi: true },
  ],
  template: `
    <label class="auth-checkbox">
      <input
        type="checkbox"
        [attr.name]="name() || null"
        [required]="required()"
        [checked]="value()"
        [disabled]="disabled()"
        (change)="onToggle($event)"
      />
      <span class="text"><ng-content /></span>
    </label>
  `,
  styles: `
    :host {
      display: block;
    }
    .auth-checkbox {
      display: flex;
      align-items: flex-start;
      gap: 10px;
      font-size: var(--text-sm);
      color: var(--ink-soft);
      cursor: pointer;
    }
    input {
      width: 18px;
      height: 18px;
      margin: 1px 0 0;
      flex: none;
      accent-color: var(--purple-ink);
    }
    .text ::ng-deep a {
      color: var(--purple-ink);
      font-weight: 600;
    }
  `,
})
export class CheckboxComponent extends ValueAccessorBase<boolean> {
  readonly name = input<string>();
  readonly required = input(false);

  protected emptyValue(): boolean {
    return false;
  }

  protected override accept(value: unknown): boolean {
    return value === true;
  }

  protected onToggle(event: Event): void {
    this.report((event.target as HTMLInputElement).checked);
    this.onTouched();
  }
}
