/** A paged list: customers, customer types, tags, products, services, suppliers. */
export interface ListResponse<T> {
  data: T[];
  pagination: { total: number; total_pages: number };
}

/** One record, an unpaged list or the result of an operation. */
export interface DataResponse<T> {
  data: T;
}

/** The storage file list. */
export interface PagedResult<T> {
  data: T[];
  total: number;
  page: number;
  total_pages: number;
}

/** Error answers carry a code or a message in `error`. */
export interface ApiErrorBody {
  error?: string;
  message?: string;
}

/** Ids in paths are numbers for most records and text for stored files. */
export type RecordId = number | string;
