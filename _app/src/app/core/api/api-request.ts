import { HttpContext, HttpParams } from '@angular/common/http';
import { RecordId } from './api-envelopes';
import { SKIP_OFFLINE_CACHE } from './offline-cache-context';

export const API_BASE = '/api/v1';

/** One path segment, URI-encoded so an id or status can never change the path. */
export function seg(value: RecordId): string {
  return encodeURIComponent(String(value));
}

/** Whether an optional id names a record (save operations PUT with one, POST without). */
export function hasId(id: RecordId | null | undefined): id is RecordId {
  return id !== null && id !== undefined && id !== '';
}

/**
 * Ordered query parameters. `always` keeps the value as given; `given` drops
 * null, undefined and (after trimming) empty texts, and sends texts trimmed.
 */
export class QueryBuilder {
  private params = new HttpParams();

  always(name: string, value: string | number | boolean): this {
    this.params = this.params.append(name, String(value));
    return this;
  }

  given(name: string, value: string | number | boolean | null | undefined): this {
    if (value === null || value === undefined) return this;
    const text = typeof value === 'string' ? value.trim() : String(value);
    if (text === '') return this;
    this.params = this.params.append(name, text);
    return this;
  }

  build(): HttpParams {
    return this.params;
  }
}

export function query(): QueryBuilder {
  return new QueryBuilder();
}

/** Request options for answers the offline cache must never keep. */
export function noOfflineCache(): HttpContext {
  return new HttpContext().set(SKIP_OFFLINE_CACHE, true);
}
