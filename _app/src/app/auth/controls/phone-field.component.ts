import {
  ChangeDetectionStrategy,
  Component,
  computed,
  forwardRef,
  inject,
  input,
  signal,
} from '@angular/core';
import { NG_VALUE_ACCESSOR } from '@angular/forms';

import { I18nService } from '../../core/i18n/i18n.service';
import { nextControlId } from './control-ids';
import {
  activeDdiOf,
  ddiList,
  defaultDdi,
  dynamicPlaceholderOf,
  parseStoredPhone,
  parseTypedPhone,
  phoneValue,
  sanitizeCustomDdi,
} from './phone-number';
import { FieldControl } from './field-control';
import { FieldFrameComponent } from './field-frame.component';

@Component({
  selector: 'app-phone-field',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [FieldFrameComponent],
  providers: [
    { provide: NG_VALUE_ACCESSOR, useExisting: forwardRef(() => PhoneFieldComponent), multi: true },
  ],
  template: `
    <app-field-frame [field]="this">
      <ng-container ngProjectAs="[action]"><ng-content select="[action]" /></ng-container>
      <div class="row">
        @if (isCustomDdi()) {
          <div class="custom">
            <input
              class="ddi"
              type="text"
              inputmode="tel"
              placeholder="+00"
              maxlength="5"
              [value]="customDdiValue()"
              [disabled]="disabled()"
              [attr.aria-label]="t().ui.customDdi"
              (input)="onCustomDdi($event)"
              (blur)="onTouched()"
            />
            <button
              type="button"
              class="back"
              [title]="t().ui.backToCountries"
              [attr.aria-label]="t().ui.backToCountries"
              [disabled]="disabled()"
              (click)="leaveCustom()"
            >
              ×
            </button>
          </div>
        } @else {
          <select
            class="ddi"
            [disabled]="disabled()"
            [attr.aria-label]="t().ui.ddiLabel"
            (change)="onSelect($event)"
            (blur)="onTouched()"
          >
            @for (row of ddiList; track row.code) {
              <option [value]="row.code" [selected]="row.code === selectedDdi()">
                {{ row.flag }} {{ row.code }}
              </option>
            }
            <option value="custom">{{ t().ui.otherDdi }}</option>
          </select>
        }
        <div class="box" [class.has-icon]="hasIcon()">
          <span class="icon"><ng-content select="[icon]" /></span>
          <input
            type="tel"
            [id]="inputId()"
            [value]="rawNumber()"
            [placeholder]="dynamicPlaceholder()"
            [required]="required()"
            [disabled]="disabled()"
            [attr.autocomplete]="autoComplete()"
            [attr.aria-invalid]="error() ? 'true' : null"
            [attr.aria-describedby]="error() ? errorId() : null"
            (input)="handlePhoneInput($event)"
            (blur)="onTouched()"
          />
        </div>
      </div>
    </app-field-frame>
  `,
  styleUrl: './field.css',
  styles: `
    .row {
      display: grid;
      grid-template-columns: 104px 1fr;
      gap: 8px;
    }
    .custom {
      position: relative;
      display: flex;
    }
    .custom input {
      padding-right: 30px;
    }
    .back {
      position: absolute;
      right: 4px;
      top: 50%;
      transform: translateY(-50%);
      padding: 4px 6px;
      border: 0;
      background: none;
      color: var(--muted);
      cursor: pointer;
    }
  `,
})
export class PhoneFieldComponent extends FieldControl {
  private readonly i18n = inject(I18nService);
  protected readonly t = this.i18n.dict;
  protected readonly ddiList = ddiList;

  readonly label = input('');
  /** Kept for the form API; the placeholder shown follows the country code. */
  readonly placeholder = input('');
  readonly autoComplete = input('tel');
  readonly hasIcon = input(true);

  readonly selectedDdi = signal(defaultDdi);
  readonly isCustomDdi = signal(false);
  readonly customDdiValue = signal('+');
  readonly rawNumber = signal('');
  readonly activeDdi = computed(() =>
    activeDdiOf({
      selectedDdi: this.selectedDdi(),
      isCustomDdi: this.isCustomDdi(),
      customDdiValue: this.customDdiValue(),
    }),
  );
  readonly dynamicPlaceholder = computed(() =>
    dynamicPlaceholderOf({ selectedDdi: this.selectedDdi(), isCustomDdi: this.isCustomDdi() }),
  );

  protected readonly generatedId = nextControlId('phone');

  override writeValue(value: unknown): void {
    const state = parseStoredPhone(value);
    this.selectedDdi.set(state.selectedDdi);
    this.isCustomDdi.set(state.isCustomDdi);
    this.customDdiValue.set(state.customDdiValue);
    this.rawNumber.set(state.rawNumber);
    this.value.set(phoneValue(this.activeDdi(), state.rawNumber));
  }

  protected handlePhoneInput(event: Event): void {
    const el = event.target as HTMLInputElement;
    const typed = parseTypedPhone(el.value, this.activeDdi());
    if (typed.code) {
      this.selectedDdi.set(typed.code.selectedDdi);
      this.isCustomDdi.set(typed.code.isCustomDdi);
      this.customDdiValue.set(typed.code.customDdiValue);
    }
    el.value = typed.number;
    el.setSelectionRange(typed.number.length, typed.number.length);
    this.rawNumber.set(typed.number);
    this.propagateValue();
  }

  protected onSelect(event: Event): void {
    const choice = (event.target as HTMLSelectElement).value;
    if (choice === 'custom') {
      this.isCustomDdi.set(true);
      this.customDdiValue.set('+');
    } else {
      this.isCustomDdi.set(false);
      this.selectedDdi.set(choice);
    }
    this.propagateValue();
  }

  protected onCustomDdi(event: Event): void {
    const el = event.target as HTMLInputElement;
    const code = sanitizeCustomDdi(el.value);
    el.value = code;
    this.customDdiValue.set(code);
    this.propagateValue();
  }

  protected leaveCustom(): void {
    this.isCustomDdi.set(false);
    this.selectedDdi.set(defaultDdi);
    this.propagateValue();
  }

  private propagateValue(): void {
    this.report(phoneValue(this.activeDdi(), this.rawNumber()));
  }
}
