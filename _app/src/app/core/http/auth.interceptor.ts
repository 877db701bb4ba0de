import {
  HttpClient,
  HttpErrorResponse,
  HttpEvent,
  HttpHandlerFn,
  HttpInterceptorFn,
  HttpRequest,
} from '@angular/common/http';
import { inject } from '@angular/core';
import { Observable, catchError, finalize, from, shareReplay, switchMap, throwError } from 'rxjs';

import { AuthTransportService } from '../auth/auth-transport.service';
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

// Browser mode: one refresh at a time for the whole page; every 401 while it runs waits for it.
let pendingRefresh: Observable<unknown> | null = null;

/** The pending refresh of the browser session, started when none is running. */
export function refreshSession(http: HttpClient): Observable<unknown> {
  if (!pendingRefresh) {
    pendingRefresh = http.post(refreshUrl, { remember: rememberMe() }).pipe(
      finalize(() => {
        pendingRefresh = null;
      }),
      shareReplay({ bufferSize: 1, refCount: false }),
    );
  }
  return pendingRefresh;
}

/**
 * After a 401, refresh once and repeat the request. A failed refresh, or a second 401,
 * ends the session and the caller gets the first 401; any other failure of the repeat
 * is the caller's answer as it is.
 */
function retryAfterRefresh<T>(
  first: HttpErrorResponse,
  refresh: () => Observable<T>,
  repeat: (refreshed: T) => Observable<HttpEvent<unknown>>,
  signOut: () => void,
): Observable<HttpEvent<unknown>> {
  let refreshed = false;
  return refresh().pipe(
    switchMap((value) => {
      refreshed = true;
      return repeat(value);
    }),
    catchError((error: unknown) => {
      if (refreshed && !isUnauthorized(error)) return throwError(() => error);
      signOut();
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

  if (transport.isDesktop) {
    return from(transport.getBearerToken()).pipe(
      switchMap((token) => next(bearer(req, token))),
      catchError((error: unknown) => {
        if (!isUnauthorized(error) || isAuthEndpoint(req.url)) return throwError(() => error);
        return retryAfterRefresh(
          error,
          () => from(transport.refreshBearerToken()),
          (token) => next(bearer(req, token)),
          signOut,
        );
      }),
    );
  }

  const http = inject(HttpClient);
  const withCookies = req.clone({ withCredentials: true });
  return next(withCookies).pipe(
    catchError((error: unknown) => {
      if (!isUnauthorized(error) || isAuthEndpoint(req.url)) return throwError(() => error);
      return retryAfterRefresh(
        error,
        () => refreshSession(http),
        () => next(withCookies),
        signOut,
      );
    }),
  );
};
