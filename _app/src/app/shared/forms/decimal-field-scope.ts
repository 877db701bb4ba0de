import { Directive, computed, signal } from '@angular/core';

/**
 * The decimal fields of one form: put on the form's element (or provided by its component), its
 * fields report their errors here, and its save asks `hasErrors()` so a field showing an error
 * never lets the save leave.
 */
@Directive({ selector: '[appDecimalScope]', exportAs: 'decimalScope' })
export class DecimalFieldScope {
  private readonly failing = signal<ReadonlySet<object>>(new Set());
  readonly hasErrors = computed(() => this.failing().size > 0);

  report(field: object, failing: boolean): void {
    const set = this.failing();
    if (set.has(field) === failing) return;
    const next = new Set(set);
    if (failing) next.add(field);
    else next.delete(field);
    this.failing.set(next);
  }
}
