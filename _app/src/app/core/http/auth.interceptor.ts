import {
  HttpClient,
  HttpErrorResponse,
  HttpEvent,
  HttpHandlerFn,
  HttpInterceptorFn,
  HttpRequest,
} from '@angular/common/http';
import { inject } from '@angular/core';
import {
  Observable,
  catchError,
  defer,
  finalize,
  from,
  shareReplay,
  switchMap,
  throwError,
} from 'rxjs';

import { AuthTransportService, SentSession } from '../auth/auth-transport.service';
import { SignOutService } from '../auth/sign-out';
import { isOwnApiUrl } from './api-url';

/** A 401 from one of these is the answer itself, never a reason to refresh. */
export const authEndpoints = [
  '/auth/login',
  '/auth/me',
  '/auth/register',
  '/auth/refresh',
  '/auth/forgot-password',
  '/auth/reset-password',
  '/auth/verify-email',
  '/auth/resend-verification',
  '/invitations/accept',
] as const;

export const refreshUrl = '/api/v1/auth/refresh';
export const rememberMeKey = 'quorvanta.remember_me';

export function isAuthEndpoint(url: string): boolean {
  return authEndpoints.some((fragment) => url.includes(fragment));
}

function isUnauthorized(error: unknown): error is HttpErrorResponse {
  return error instanceof HttpErrorResponse && error.status === 401;
}

function rememberMe(): boolean {
  try {
    return localStorage.getItem(rememberMeKey) === 'true';
  } catch {
    return false;
  }
}

// Browser mode: one refresh at a time for the whole page; every 401 of the same session while
// it runs waits for it. A later session never joins the refresh of an earlier one.
let pendingRefresh: { session: string | undefined; refresh: Observable<unknown> } | null = null;

/** The pending refresh of the browser session, started when none is running. */
export function refreshSession(http: HttpClient, session?: string): Observable<unknown> {
  if (!pendingRefresh || pendingRefresh.session !== session) {
    const pending = {
      session,
      refresh: http.post(refreshUrl, { remember: rememberMe() }).pipe(
        finalize(() => {
          if (pendingRefresh === pending) pendingRefresh = null;
        }),
        shareReplay({ bufferSize: 1, refCount: false }),
      ),
    };
    pendingRefresh = pending;
  }
  return pendingRefresh.refresh;
}

/**
 * After a 401, refresh once and repeat the request, both only while the session that sent it
 * is still the one signed in: a request of a user who has signed out is never sent again, nor
 * with anyone else's session, and ends nobody's session. A failed refresh, or a second 401,
 * ends the session and the caller gets the first 401; any other failure of the repeat is the
 * caller's answer as it is.
 */
function retryAfterRefresh<T>(
  first: HttpErrorResponse,
  stillCurrent: () => boolean,
  refresh: () => Observable<T>,
  repeat: (refreshed: T) => Observable<HttpEvent<unknown>>,
  signOut: () => void,
): Observable<HttpEvent<unknown>> {
  if (!stillCurrent()) return throwError(() => first);
  let refreshed = false;
  return refresh().pipe(
    switchMap((value) => {
      if (!stillCurrent()) return throwError(() => first);
      refreshed = true;
      return repeat(value);
    }),
    catchError((error: unknown) => {
      if (refreshed && !isUnauthorized(error)) return throwError(() => error);
      if (stillCurrent()) signOut();
      return throwError(() => first);
    }),
  );
}

function bearer(req: HttpRequest<unknown>, token: string | null): HttpRequest<unknown> {
  const setHeaders: Record<string, string> = { 'X-Auth-Mode': 'bearer' };
  if (token) setHeaders['Authorization'] = `Bearer ${token}`;
  return req.clone({ setHeaders });
}

export const authInterceptor: HttpInterceptorFn = (req, next: HttpHandlerFn) => {
  if (!isOwnApiUrl(req.url)) return next(req);

  const transport = inject(AuthTransportService);
  const signOuts = inject(SignOutService);
  const signOut = () => void signOuts.forceSignOut().catch(() => undefined);

  const http = inject(HttpClient);
  const isDesktop = transport.isDesktop;
  const withCookies = isDesktop ? req : req.clone({ withCredentials: true });
  // The session is read as the request leaves; a retry only ever uses that same session.
  return defer(() => {
    const session: SentSession = transport.currentSession();
    const stillCurrent = () => transport.isCurrent(session);
    const sent = isDesktop ? next(bearer(req, session.accessToken)) : next(withCookies);
    return sent.pipe(
      catchError((error: unknown) => {
        if (!isUnauthorized(error) || isAuthEndpoint(req.url)) return throwError(() => error);
        if (isDesktop) {
          return retryAfterRefresh(
            error,
            stillCurrent,
            () => from(transport.refreshBearerToken(session)),
            (token) => next(bearer(req, token)),
            signOut,
          );
        }
        return retryAfterRefresh(
          error,
          stillCurrent,
          () => refreshSession(http, session.id),
          () => next(withCookies),
          signOut,
        );
      }),
    );
  });
};
