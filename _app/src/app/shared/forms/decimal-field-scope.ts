import { Directive, computed, inject, signal } from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { ToastService } from '../../core/toast/toast.service';

/** What a named box showed, unreadable, when it left the page (a tab switched away). */
interface Draft {
  readonly text: string;
  readonly value: number | null;
}

/**
 * The decimal fields of one form: put on the form's element (or provided by its component), its
 * fields report their errors here, and its save asks `hasErrors()` so a field showing an error
 * never lets the save leave. A named box that goes while showing an error leaves its text here:
 * the save stays held until a box of that name comes back and shows it again.
 */
@Directive({ selector: '[appDecimalScope]', exportAs: 'decimalScope' })
export class DecimalFieldScope {
  private readonly toast = inject(ToastService);
  private readonly i18n = inject(I18nService);
  private readonly failing = signal<ReadonlySet<object>>(new Set());
  readonly hasErrors = computed(() => this.failing().size > 0);
  private readonly drafts = new Map<string, Draft>();

  report(field: object, failing: boolean): void {
    const set = this.failing();
    if (set.has(field) === failing) return;
    const next = new Set(set);
    if (failing) next.add(field);
    else next.delete(field);
    this.failing.set(next);
  }

  /** A named box going while its text does not read: the text waits for the box's return. */
  keep(name: string, text: string, value: number | null): void {
    const draft = { text, value };
    const old = this.drafts.get(name);
    if (old) this.report(old, false);
    this.drafts.set(name, draft);
    this.report(draft, true);
  }

  /**
   * The text a box of this name left unreadable, while the model still holds the value it had
   * then; a model changed since (a record read again) drops it.
   */
  take(name: string, value: number | null): string | undefined {
    const draft = this.drafts.get(name);
    if (!draft) return undefined;
    this.drafts.delete(name);
    this.report(draft, false);
    return draft.value === value ? draft.text : undefined;
  }

  /** True, with the toast that says why, when a field's error holds the form's save back. */
  holdsSave(): boolean {
    if (!this.hasErrors()) return false;
    this.toast.warning(this.i18n.app().decimalField.fixFields);
    return true;
  }
}
