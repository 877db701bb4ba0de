import { Signal, computed, linkedSignal } from '@angular/core';

export type PageSelectionState = 'none' | 'some' | 'all';

/** How much of a page is selected: the header box is checked for all, indeterminate for some. */
export function pageSelectionState<Id>(
  rowIds: readonly Id[],
  selected: ReadonlySet<Id>,
): PageSelectionState {
  const count = rowIds.filter((id) => selected.has(id)).length;
  if (count === 0) return 'none';
  return count === rowIds.length ? 'all' : 'some';
}

const sameIds = <Id>(a: readonly Id[], b: readonly Id[]) =>
  a.length === b.length && a.every((id, i) => id === b[i]);

/**
 * The rows ticked on the current page. The selection starts empty again whenever the row ids
 * change (a new page, search, filter or reload), not when the same rows are re-read.
 */
export class RegistrySelection<Id = number> {
  private readonly selected;
  readonly rowIds: Signal<readonly Id[]>;
  readonly state: Signal<PageSelectionState>;
  readonly count: Signal<number>;
  /** The selected ids in row order (a copy, safe to send). */
  readonly ids: Signal<Id[]>;

  constructor(rowIds: () => readonly Id[]) {
    this.rowIds = computed(rowIds, { equal: sameIds });
    this.selected = linkedSignal<readonly Id[], ReadonlySet<Id>>({
      source: this.rowIds,
      computation: () => new Set<Id>(),
    });
    this.ids = computed(() => this.rowIds().filter((id) => this.selected().has(id)));
    this.count = computed(() => this.ids().length);
    this.state = computed(() => pageSelectionState(this.rowIds(), this.selected()));
  }

  has(id: Id): boolean {
    return this.selected().has(id);
  }

  toggle(id: Id): void {
    if (!this.rowIds().includes(id)) return;
    const next = new Set(this.selected());
    if (next.has(id)) next.delete(id);
    else next.add(id);
    this.selected.set(next);
  }

  /** The header box: select the whole page, or clear it when everything is selected. */
  togglePage(): void {
    this.selected.set(this.state() === 'all' ? new Set() : new Set(this.rowIds()));
  }

  clear(): void {
    this.selected.set(new Set());
  }
}
