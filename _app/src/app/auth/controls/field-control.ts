import { computed, Directive, input, type Signal } from '@angular/core';

import { ValueAccessorBase } from './value-accessor';

/** A labelled text-valued control: its input's id, its error and help lines, the empty value. */
@Directive({ host: { '[class.invalid]': '!!error()' } })
export abstract class FieldControl extends ValueAccessorBase<string> {
  readonly id = input<string>();
  readonly required = input(false);
  readonly error = input<string | null>(null);
  readonly help = input<string | null>(null);
  abstract readonly label: Signal<string>;

  /** The id used when the page gives none, unique per kind of control. */
  protected abstract readonly generatedId: string;
  readonly inputId = computed(() => this.id() || this.generatedId);
  readonly errorId = computed(() => `${this.inputId()}-error`);

  protected emptyValue(): string {
    return '';
  }
}
