import { Signal, computed } from '@angular/core';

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
