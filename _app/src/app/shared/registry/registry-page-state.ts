import { Signal, WritableSignal, computed } from '@angular/core';

/** Where a registry list stands: loading, failed, and the page of the total it shows. */
export interface RegistryPageState {
  readonly loading: boolean;
  readonly loadFailed: boolean;
  readonly total: number;
  readonly page: number;
  readonly totalPages: number;
  readonly pageSize: number;
}

export const idleRegistryPage: RegistryPageState = {
  loading: false,
  loadFailed: false,
  total: 0,
  page: 1,
  totalPages: 1,
  pageSize: 20,
};

type PageSignals = { readonly [K in keyof RegistryPageState]: Signal<RegistryPageState[K]> };

/** The state a list page hands its registry, read from the page's own signals. */
export function registryPageState(source: PageSignals): Signal<RegistryPageState> {
  return computed(() => ({
    loading: source.loading(),
    loadFailed: source.loadFailed(),
    total: source.total(),
    page: source.page(),
    totalPages: source.totalPages(),
    pageSize: source.pageSize(),
  }));
}

interface PagingSignals {
  readonly search: WritableSignal<string>;
  readonly sort: WritableSignal<string>;
  readonly pageSize: WritableSignal<number>;
  readonly totalPages: Signal<number>;
}

/**
 * A list page's answers to its registry: a new search, sort or page size reads the first page
 * again; a page outside the ones there are is not asked for.
 */
export function registryPaging(list: PagingSignals, load: (page: number) => void) {
  return {
    search(text: string): void {
      list.search.set(text);
      load(1);
    },
    sort(sort: string): void {
      list.sort.set(sort);
      load(1);
    },
    pageSize(size: number): void {
      list.pageSize.set(size);
      load(1);
    },
    page(page: number): void {
      if (page >= 1 && page <= list.totalPages()) load(page);
    },
  };
}
