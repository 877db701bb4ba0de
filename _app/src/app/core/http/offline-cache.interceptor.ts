import {
  HttpErrorResponse,
  HttpHeaders,
  HttpInterceptorFn,
  HttpRequest,
  HttpResponse,
} from '@angular/common/http';
import { inject } from '@angular/core';
import { catchError, from, of, switchMap, tap, throwError } from 'rxjs';

import {
  getCachedResponse,
  getOfflineOwner,
  isOfflineStoreAvailable,
  keepCachedResponse,
  sessionValid,
  wipeOfflineSession,
} from '../offline/offline-engine';
import { SKIP_OFFLINE_CACHE } from '../api/offline-cache-context';
import { AuthStore } from '../session/auth-store';
import { isAbsoluteUrl } from './api-url';
import { organizationHeader, sessionOrganizationId } from './organization.interceptor';

export const offlineCacheHeader = 'X-Offline-Cache';

const signInPaths = /(^|\/)(auth|users\/impersonation)(\/|$)/i;
const privatePaths =
  /\/(audit|security|settings|document|documents|file|files|sales|feedbacks)(\/|\?|$)/i;
const customerPaths = /(^|\/)customers(\/|\?|$)/;
const withheldClassifications = new Set(['sensitive', 'restricted']);

/** GETs of the API's own data, except sign-in and the paths that must never sit on the device. */
export function isCacheableRequest(req: Pick<HttpRequest<unknown>, 'method' | 'url'>): boolean {
  const url = req.url ?? '';
  return (
    req.method.toLowerCase() === 'get' &&
    url !== '' &&
    !signInPaths.test(url) &&
    !privatePaths.test(url)
  );
}

/** Customer answers holding sensitive or restricted rows (a list, or one record) are not kept. */
export function isStorableResponse(url: string, body: unknown): boolean {
  if (!customerPaths.test(url)) return true;
  const data = Array.isArray(body) ? body : (body as { data?: unknown } | null)?.data;
  const rows = Array.isArray(data) ? data : data && typeof data === 'object' ? [data] : [];
  return !rows.some((row) =>
    withheldClassifications.has(
      (row as { data_classification?: unknown } | null)?.data_classification as string,
    ),
  );
}

export function requestOrganizationId(req: HttpRequest<unknown>, store: AuthStore): string {
  return req.headers.get(organizationHeader) || sessionOrganizationId(store) || 'platform';
}

export function offlineCacheKey(
  ownerId: string,
  organizationId: string,
  req: HttpRequest<unknown>,
): string {
  return [ownerId, organizationId, req.url ?? '', JSON.stringify(req.params.toString())].join(':');
}

/** Bodies answered from the device's store, so a page can tell a copy from a fresh read. */
const offlineCopies = new WeakSet<object>();

/** True for a body the offline cache answered with (the `X-Offline-Cache` answer's body). */
export function isOfflineCopy(body: unknown): boolean {
  return typeof body === 'object' && body !== null && offlineCopies.has(body);
}

/** Marks a body as the device's stored copy; returns it. */
export function markOfflineCopy<T>(body: T): T {
  if (typeof body === 'object' && body !== null) offlineCopies.add(body);
  return body;
}

async function storedAnswer(key: string, url: string): Promise<HttpResponse<unknown> | null> {
  try {
    if (!(await sessionValid())) return null;
    const entry = await getCachedResponse(key);
    if (!entry) return null;
    return new HttpResponse({
      body: markOfflineCopy(entry.data),
      status: entry.status,
      url,
      headers: new HttpHeaders({ [offlineCacheHeader]: '1' }),
    });
  } catch {
    return null;
  }
}

/**
 * Keeps a sealed copy of each cacheable GET answer and serves it when the server cannot be
 * reached (status 0) or fails (5xx) while the offline session is valid.
 */
export const offlineCacheInterceptor: HttpInterceptorFn = (req, next) => {
  if (
    isAbsoluteUrl(req.url) ||
    !isCacheableRequest(req) ||
    req.context.get(SKIP_OFFLINE_CACHE) ||
    !isOfflineStoreAvailable()
  )
    return next(req);

  const ownerId = getOfflineOwner();
  const organizationId = requestOrganizationId(req, inject(AuthStore));
  const key = offlineCacheKey(ownerId, organizationId, req);

  return next(req).pipe(
    tap((event) => {
      if (!(event instanceof HttpResponse) || !isStorableResponse(req.url, event.body)) return;
      // Bytes (blobs, buffers) do not survive the JSON text a copy is sealed as.
      if (req.responseType !== 'json' && req.responseType !== 'text') return;
      // In the background: the caller never waits for, or hears about, the store.
      keepCachedResponse({
        key,
        ownerId,
        organizationId,
        data: event.body,
        status: event.status,
        updatedAt: Date.now(),
      });
    }),
    catchError((error: unknown) => {
      if (!(error instanceof HttpErrorResponse)) return throwError(() => error);
      if (error.status === 401 || error.status === 403) {
        // Cached answers go; unsent queued sales, drafts and the key stay.
        wipeOfflineSession().catch(() => undefined);
        return throwError(() => error);
      }
      if (error.status === 0 || error.status >= 500) {
        return from(storedAnswer(key, req.url)).pipe(
          switchMap((answer) => (answer ? of(answer) : throwError(() => error))),
        );
      }
      return throwError(() => error);
    }),
  );
};
