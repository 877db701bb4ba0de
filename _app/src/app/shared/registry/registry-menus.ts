import { signal } from '@angular/core';

export interface SortOption {
  key: string;
  label: string;
}

export interface SortChoice {
  /** `key` ascending, `-key` descending. */
  key: string;
  label: string;
}

/** "<label> · crescente" (key) and "<label> · decrescente" (`-key`) for every option. */
export function sortChoices(
  options: readonly SortOption[],
  ascending = 'crescente',
  descending = 'decrescente',
): SortChoice[] {
  return options.flatMap((option) => [
    { key: option.key, label: `${option.label} · ${ascending}` },
    { key: `-${option.key}`, label: `${option.label} · ${descending}` },
  ]);
}

/** The label of the current sort, or `fallback` when it is not one of the choices. */
export function sortLabel(sort: string, choices: readonly SortChoice[], fallback: string): string {
  return choices.find((choice) => choice.key === sort)?.label ?? fallback;
}

/** How many filters are set: non-empty texts and numbers, and `true`. */
export function activeFilterCount(values: readonly unknown[]): number {
  return values.filter(
    (value) =>
      value === true ||
      (typeof value === 'number' && Number.isFinite(value)) ||
      (typeof value === 'string' && value.trim() !== ''),
  ).length;
}

/**
 * The toolbar's drop-downs ("Colunas", "Ordenar", "Filtros"): at most one open; a click outside
 * the open one closes it. Mark each menu's area with `data-registry-menu="<name>"` (several
 * names, blank-separated, make an area count for each).
 */
export class RegistryMenus<Name extends string = 'columns' | 'sort' | 'filters'> {
  private readonly state = signal<Name | null>(null);
  readonly openMenu = this.state.asReadonly();

  isOpen(name: Name): boolean {
    return this.state() === name;
  }

  toggle(name: Name): void {
    this.state.update((open) => (open === name ? null : name));
  }

  close(): void {
    this.state.set(null);
  }

  /** For a document click: closes the open menu unless the click fell inside its area. */
  closeOutside(target: EventTarget | null): void {
    const open = this.state();
    if (open === null) return;
    const element = target instanceof Element ? target : null;
    if (element?.closest(`[data-registry-menu~="${open}"]`)) return;
    this.state.set(null);
  }
}
