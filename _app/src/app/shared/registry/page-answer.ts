import { toNumber } from '../format/number';

/** A paged list answer as every list reads it. */
export interface PageAnswer<T> {
  rows: T[];
  /** The total over every page; the rows themselves when the answer gives none. */
  total: number;
  /** At least 1, so an empty list still has the page it shows. */
  totalPages: number;
  /** The page the answer says it is, when it says one. */
  page?: number;
}

/**
 * The envelopes lists come in: the registries' `pagination`, the flat `total`, `total_pages` and
 * `page` of the console and the files, the audit's `meta`.
 */
interface PagedBody<T> {
  data?: T[] | null;
  pagination?: { total?: unknown; total_pages?: unknown } | null;
  total?: unknown;
  total_pages?: unknown;
  page?: unknown;
  meta?: { total?: unknown } | null;
}

export function readPage<T>(answer: PagedBody<T> | null | undefined): PageAnswer<T> {
  const rows = Array.isArray(answer?.data) ? answer.data : [];
  const total = toNumber(answer?.pagination?.total ?? answer?.total ?? answer?.meta?.total, -1);
  const pages = toNumber(answer?.pagination?.total_pages ?? answer?.total_pages, 1);
  const page = toNumber(answer?.page, 0);
  const read: PageAnswer<T> = {
    rows,
    total: total >= 0 ? total : rows.length,
    totalPages: Math.max(1, Math.floor(pages)),
  };
  if (Number.isInteger(page) && page >= 1) read.page = page;
  return read;
}
