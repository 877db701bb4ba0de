import { signal } from '@angular/core';
import type { ControlValueAccessor } from '@angular/forms';

/** The form wiring shared by the sign-in controls: the value, the disabled flag and the callbacks. */
export abstract class ValueAccessorBase<T> implements ControlValueAccessor {
  readonly value = signal<T>(this.emptyValue());
  readonly disabled = signal(false);
  protected onChange: (value: T) => void = () => undefined;
  protected onTouched: () => void = () => undefined;

  protected abstract emptyValue(): T;

  writeValue(value: unknown): void {
    this.value.set(value === null || value === undefined ? this.emptyValue() : this.accept(value));
  }

  protected accept(value: unknown): T {
    return value as T;
  }

  registerOnChange(fn: (value: T) => void): void {
    this.onChange = fn;
  }

  registerOnTouched(fn: () => void): void {
    this.onTouched = fn;
  }

  setDisabledState(disabled: boolean): void {
    this.disabled.set(disabled);
  }

  protected report(value: T): void {
    this.value.set(value);
    this.onChange(value);
  }
}
