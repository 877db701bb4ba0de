import { Directive, computed, inject, signal } from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { ToastService } from '../../core/toast/toast.service';

/**
 * The decimal fields of one form: put on the form's element (or provided by its component), its
 * fields report their errors here, and its save asks `hasErrors()` so a field showing an error
 * never lets the save leave.
 */
@Directive({ selector: '[appDecimalScope]', exportAs: 'decimalScope' })
export class DecimalFieldScope {
  private readonly toast = inject(ToastService);
  private readonly i18n = inject(I18nService);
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

  /** True, with the toast that says why, when a field's error holds the form's save back. */
  holdsSave(): boolean {
    if (!this.hasErrors()) return false;
    this.toast.warning(this.i18n.app().decimalField.fixFields);
    return true;
  }
}
