import { Signal, signal } from '@angular/core';

import { pageStorage } from '../../core/storage/page-storage';

/** How one list's visible columns are chosen and kept in local storage. */
export interface ColumnPreferenceOptions {
  /** The list's name: stored under `resource-list-columns:<list>`. */
  list: string;
  /** Every column the list offers, in display order. */
  known: readonly string[];
  /** The name column: always visible, always first. */
  locked: string;
  /** What "Restaurar" brings back. */
  defaults: readonly string[];
  /** Most columns visible at once (none: every known column may be shown). */
  max?: number;
  /** What a list with nothing stored (or nothing readable) shows: the defaults, or the name alone. */
  whenEmpty?: 'defaults' | 'locked';
  /** Earlier default sets: when the stored keys are exactly one of them, the defaults are restored and saved. */
  legacy?: readonly (readonly string[])[];
}

export const columnStorageKey = (list: string) => `resource-list-columns:${list}`;

export interface RestoredColumns {
  columns: string[];
  /** The stored value should be replaced by `columns`. */
  resave: boolean;
}

function sameSet(a: readonly string[], b: readonly string[]): boolean {
  const left = new Set(a);
  return left.size === new Set(b).size && b.every((key) => left.has(key));
}

function cut(columns: string[], max: number | undefined): string[] {
  return max && max > 0 ? columns.slice(0, max) : columns;
}

/** The visible columns for a stored value (the raw text of local storage, or null). */
export function restoreColumns(
  stored: string | null,
  options: ColumnPreferenceOptions,
): RestoredColumns {
  const empty = () =>
    options.whenEmpty === 'locked' ? [options.locked] : cut([...options.defaults], options.max);
  let parsed: unknown;
  try {
    parsed = stored === null ? null : JSON.parse(stored);
  } catch {
    parsed = null;
  }
  if (!Array.isArray(parsed)) return { columns: empty(), resave: false };

  const known = new Set(options.known);
  const kept = parsed.filter((key): key is string => typeof key === 'string' && known.has(key));
  if (options.legacy?.some((set) => sameSet(kept, set))) {
    return { columns: cut([...options.defaults], options.max), resave: true };
  }
  const columns = [...new Set([options.locked, ...kept])];
  return { columns: cut(columns, options.max), resave: false };
}

/** Adds or removes `key`, in the options' order; the name column and the cap hold. */
export function toggleColumn(
  visible: readonly string[],
  key: string,
  options: ColumnPreferenceOptions,
): string[] {
  if (key === options.locked || !options.known.includes(key)) return [...visible];
  const shown = new Set(visible);
  if (shown.has(key)) shown.delete(key);
  else if (options.max && shown.size >= options.max) return [...visible];
  else shown.add(key);
  const ordered = options.known.filter((column) => shown.has(column) && column !== options.locked);
  return [options.locked, ...ordered];
}

/** Whether the box of `key` can be changed now. */
export function canToggleColumn(
  visible: readonly string[],
  key: string,
  options: ColumnPreferenceOptions,
): boolean {
  if (key === options.locked) return false;
  return visible.includes(key) || !options.max || visible.length < options.max;
}

function read(list: string): string | null {
  try {
    return pageStorage()?.getItem(columnStorageKey(list)) ?? null;
  } catch {
    return null;
  }
}

function write(list: string, columns: readonly string[]): void {
  try {
    pageStorage()?.setItem(columnStorageKey(list), JSON.stringify(columns));
  } catch {
    // A full or blocked storage only loses the choice.
  }
}

/**
 * One list's column choice as a signal. Call `use` again with other options when the list
 * changes (the catalog's kind); every change is stored at once.
 */
export class ColumnPreference {
  private readonly state = signal<string[]>([]);
  private current: ColumnPreferenceOptions;
  readonly visible: Signal<string[]> = this.state.asReadonly();

  constructor(options: ColumnPreferenceOptions) {
    this.current = options;
    this.use(options);
  }

  get options(): ColumnPreferenceOptions {
    return this.current;
  }

  use(options: ColumnPreferenceOptions): void {
    this.current = options;
    const restored = restoreColumns(read(options.list), options);
    if (restored.resave) write(options.list, restored.columns);
    this.state.set(restored.columns);
  }

  isVisible(key: string): boolean {
    return this.state().includes(key);
  }

  canToggle(key: string): boolean {
    return canToggleColumn(this.state(), key, this.current);
  }

  toggle(key: string): void {
    const next = toggleColumn(this.state(), key, this.current);
    this.state.set(next);
    write(this.current.list, next);
  }

  restore(): void {
    const defaults = cut([...this.current.defaults], this.current.max);
    this.state.set(defaults);
    write(this.current.list, defaults);
  }
}
