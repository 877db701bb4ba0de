import {
  ChangeDetectionStrategy,
  Component,
  computed,
  forwardRef,
  input,
  model,
  signal,
} from '@angular/core';
import { ControlValueAccessor, NG_VALUE_ACCESSOR } from '@angular/forms';
import { DecimalFieldComponent, storedNumber } from '../forms';
import { CustomFieldValueData } from './custom-field-types';
import { RATING_MAX, coerceFieldValue, controlKind, offeredOptions } from './custom-field-input';

const INPUT_TYPES: Partial<Record<string, string>> = {
  email: 'email',
  phone: 'tel',
  url: 'url',
  file: 'url',
  date: 'date',
  datetime: 'datetime-local',
  time: 'time',
};

/**
 * The one control for a custom field of any type. Works with `[(value)]` and
 * as a reactive-forms control.
 */
@Component({
  selector: 'app-custom-field-input',
  changeDetection: ChangeDetectionStrategy.OnPush,
  providers: [
    {
      provide: NG_VALUE_ACCESSOR,
      useExisting: forwardRef(() => CustomFieldInputComponent),
      multi: true,
    },
  ],
  imports: [DecimalFieldComponent],
  templateUrl: './custom-field-input.component.html',
  styleUrl: './custom-field-input.component.css',
})
export class CustomFieldInputComponent implements ControlValueAccessor {
  readonly type = input<string>('TEXT');
  readonly options = input<readonly string[]>([]);
  readonly inputId = input<string>('');
  /** The accessible name, for controls without a `label for`. */
  readonly label = input<string>('');
  readonly required = input(false);
  readonly placeholder = input<string>('');
  readonly disabled = input(false);
  /** The empty choice of a selection. */
  readonly emptyOptionLabel = input('Selecione');
  /** Beside a yes-or-no box; empty shows the accessible name, else "Sim". */
  readonly checkboxLabel = input('');
  /** Beside a switch; empty shows its state. */
  readonly switchLabel = input('');
  readonly value = model<CustomFieldValueData>(null);

  private readonly formDisabled = signal(false);
  private onChange: (value: CustomFieldValueData) => void = () => undefined;
  protected onTouched: () => void = () => undefined;

  protected readonly kind = computed(() => controlKind(this.type()));
  protected readonly current = computed(() => coerceFieldValue(this.type(), this.value()));
  protected readonly inert = computed(() => this.disabled() || this.formDisabled());
  protected readonly choices = computed(() => offeredOptions(this.options(), this.current()));
  protected readonly inputType = computed(() => INPUT_TYPES[this.kind()] ?? 'text');
  protected readonly stars = Array.from({ length: RATING_MAX }, (_, i) => i + 1);

  protected text(): string {
    const v = this.current();
    return v === null || v === undefined || Array.isArray(v) ? '' : String(v);
  }

  protected isChosen(option: string): boolean {
    const v = this.current();
    return Array.isArray(v) && v.includes(option);
  }

  protected emit(value: CustomFieldValueData): void {
    this.value.set(value);
    this.onChange(value);
  }

  protected fromText(event: Event): void {
    this.emit((event.target as HTMLInputElement).value);
  }

  protected numberValue(): number | null {
    return storedNumber(this.current());
  }

  protected fromCheck(event: Event): void {
    this.emit((event.target as HTMLInputElement).checked);
  }

  protected toggleOption(option: string, on: boolean): void {
    const list = (this.current() as string[]).filter((v) => v !== option);
    this.emit(on ? [...list, option] : list);
  }

  protected rate(star: number): void {
    // Choosing the current rating again clears it.
    this.emit(this.current() === star ? null : star);
  }

  writeValue(value: unknown): void {
    this.value.set(coerceFieldValue(this.type(), value));
  }

  registerOnChange(fn: (value: CustomFieldValueData) => void): void {
    this.onChange = fn;
  }

  registerOnTouched(fn: () => void): void {
    this.onTouched = fn;
  }

  setDisabledState(disabled: boolean): void {
    this.formDisabled.set(disabled);
  }
}
