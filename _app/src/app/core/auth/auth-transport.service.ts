import { Injectable } from '@angular/core';

import { readApiError } from '../api/api-error';
import { findDesktopInvoke } from '../http/desktop-invoke';

export const desktopAccessTokenKey = 'quorvanta.desktop_access_token';
export const desktopRefreshTokenKey = 'quorvanta.desktop_refresh_token';
/** Renewed whenever a session begins or ends; shared by the page's tabs. */
export const sessionIdKey = 'quorvanta.session_id';
/** Why a request of a session that has ended since is neither refreshed nor repeated. */
export const sessionChangedError = 'session_changed';

const desktopScheme = 'quorvanta:';
const desktopHostName = 'quorvanta.localhost';
const refreshPath = '/api/v1/auth/refresh';

interface PageLocation {
  protocol?: string;
  hostname?: string;
}

/** Whether a window belongs to the desktop host: its page globals, scheme or local host name. */
export function isDesktopWindow(win: object | null | undefined): boolean {
  if (!win) return false;
  const globals = win as Record<string, unknown>;
  if (
    ['__DESKTOP_IPC__', '__DESKTOP_INTERNALS__', '__DESKTOP__'].some(
      (name) => globals[name] != null,
    )
  ) {
    return true;
  }
  const location = (globals['location'] ?? {}) as PageLocation;
  const protocol = String(location.protocol ?? '').toLowerCase();
  if (protocol === desktopScheme || protocol === 'asset:' || protocol === 'file:') return true;
  const host = String(location.hostname ?? '').toLowerCase();
  return host === desktopHostName || host.endsWith('.' + desktopHostName);
}

/**
 * Value of the single `csrf_token` cookie. Two cookies of that name make it ambiguous,
 * so none is sent.
 */
export function csrfTokenFrom(cookieText: string): string | null {
  const pieces = ('; ' + cookieText).split('; csrf_token=');
  if (pieces.length !== 2) return null;
  const value = pieces[1].split(';')[0];
  return value === '' ? null : value;
}

interface TokenAnswer {
  access_token?: unknown;
  accessToken?: unknown;
  refresh_token?: unknown;
  refreshToken?: unknown;
}

function tokenText(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

function accessTokenOf(answer: unknown): string | null {
  if (typeof answer !== 'object' || answer === null) return null;
  const a = answer as TokenAnswer;
  return tokenText(a.access_token) ?? tokenText(a.accessToken);
}

function refreshTokenOf(answer: unknown): string | null {
  if (typeof answer !== 'object' || answer === null) return null;
  const a = answer as TokenAnswer;
  return tokenText(a.refresh_token) ?? tokenText(a.refreshToken);
}

/** The session a request was sent with: its id and, inside the host, its access token. */
export interface SentSession {
  readonly id: string;
  readonly accessToken: string | null;
}

function newSessionId(): string {
  return (
    globalThis.crypto?.randomUUID?.() ?? `${Date.now()}-${Math.random().toString(36).slice(2)}`
  );
}

interface DesktopAnswer {
  status?: unknown;
  body?: unknown;
}

/**
 * Where the session's credentials live. In a browser the server's cookies carry the session;
 * inside the desktop host the bearer tokens are kept in the web view's local storage.
 */
@Injectable({ providedIn: 'root' })
export class AuthTransportService {
  // Refresh tokens rotate, so concurrent callers of one session share one pending refresh.
  private pendingRefresh: { session: string; token: Promise<string> } | null = null;
  // Where local storage cannot be used, this page's own record of the session.
  private sessionIdInMemory = '';

  get isDesktop(): boolean {
    return typeof window !== 'undefined' && isDesktopWindow(window);
  }

  async getBearerToken(): Promise<string | null> {
    if (!this.isDesktop) return null;
    return localStorage.getItem(desktopAccessTokenKey);
  }

  /**
   * False only inside the host with no stored token: there the tokens are the whole session, so
   * nobody is signed in. Unreadable storage counts as a possible session.
   */
  mayHoldSession(): boolean {
    if (!this.isDesktop) return true;
    try {
      return (
        localStorage.getItem(desktopAccessTokenKey) !== null ||
        localStorage.getItem(desktopRefreshTokenKey) !== null
      );
    } catch {
      return true;
    }
  }

  /** The tokens of a new session (a sign-in): requests of any earlier session stay theirs. */
  async setTokens(accessToken: string, refreshToken?: string | null): Promise<void> {
    this.renewSessionId();
    this.storeTokens(accessToken, refreshToken);
  }

  /** The session ends: no request sent before this is refreshed or repeated any more. */
  async clearTokens(): Promise<void> {
    this.renewSessionId();
    if (!this.isDesktop) return;
    localStorage.removeItem(desktopAccessTokenKey);
    localStorage.removeItem(desktopRefreshTokenKey);
  }

  /** The session a request leaves with, read as it is sent. */
  currentSession(): SentSession {
    let accessToken: string | null = null;
    if (this.isDesktop) accessToken = localStorage.getItem(desktopAccessTokenKey);
    return { id: this.sessionId(), accessToken };
  }

  /** Whether a request's session is still the one signed in. */
  isCurrent(session: SentSession): boolean {
    return this.sessionId() === session.id;
  }

  private sessionId(): string {
    try {
      return localStorage.getItem(sessionIdKey) ?? this.sessionIdInMemory;
    } catch {
      return this.sessionIdInMemory;
    }
  }

  private renewSessionId(): void {
    this.sessionIdInMemory = newSessionId();
    try {
      localStorage.setItem(sessionIdKey, this.sessionIdInMemory);
    } catch {
      // This page still tells its sessions apart.
    }
  }

  private storeTokens(accessToken: string, refreshToken?: string | null): void {
    if (!this.isDesktop) return;
    localStorage.setItem(desktopAccessTokenKey, accessToken);
    if (refreshToken) localStorage.setItem(desktopRefreshTokenKey, refreshToken);
  }

  csrfHeader(): Record<string, string> {
    if (typeof document === 'undefined') return {};
    const token = csrfTokenFrom(document.cookie);
    return token ? { 'X-CSRF-Token': token } : {};
  }

  /**
   * A new access token for the session a request was sent with (the current one when none is
   * named); fails with "refresh_without_token", "refresh_failed", the host's text, or
   * "session_changed" when that session has ended, before or while it refreshes.
   */
  refreshBearerToken(session: SentSession = this.currentSession()): Promise<string> {
    if (!this.isCurrent(session)) return Promise.reject(new Error(sessionChangedError));
    if (this.pendingRefresh?.session !== session.id) {
      const pending = {
        session: session.id,
        token: this.refreshOnce(session.id).finally(() => {
          if (this.pendingRefresh === pending) this.pendingRefresh = null;
        }),
      };
      this.pendingRefresh = pending;
    }
    return this.pendingRefresh.token;
  }

  private async refreshOnce(session: string): Promise<string> {
    if (this.isDesktop) {
      // Read while the session is still the one that asked: its own refresh token.
      const refreshToken = localStorage.getItem(desktopRefreshTokenKey);
      if (!refreshToken) throw new Error('refresh_without_token');
      const invoke = findDesktopInvoke();
      if (invoke) return this.refreshThroughHost(invoke, refreshToken, session);
    }
    return this.refreshWithFetch();
  }

  private async refreshThroughHost(
    invoke: NonNullable<ReturnType<typeof findDesktopInvoke>>,
    refreshToken: string,
    session: string,
  ): Promise<string> {
    let answer: DesktopAnswer;
    try {
      answer = ((await invoke('desktop_api_request', {
        method: 'POST',
        url: refreshPath,
        headers: { 'Content-Type': 'application/json', 'X-Auth-Mode': 'bearer' },
        body: JSON.stringify({ refresh_token: refreshToken }),
      })) ?? {}) as DesktopAnswer;
    } catch (error) {
      throw new Error(readApiError(error).own ?? String(error));
    }
    const status = typeof answer.status === 'number' ? answer.status : 0;
    if (status < 200 || status > 299) throw new Error('refresh_failed');
    let body: unknown;
    try {
      body = typeof answer.body === 'string' ? JSON.parse(answer.body) : answer.body;
    } catch {
      throw new Error('refresh_failed');
    }
    const accessToken = accessTokenOf(body);
    if (!accessToken) throw new Error('refresh_failed');
    // Signed out (and maybe someone else signed in) meanwhile: the new tokens are nobody's now.
    if (this.sessionId() !== session) throw new Error(sessionChangedError);
    this.storeTokens(accessToken, refreshTokenOf(body));
    return accessToken;
  }

  private async refreshWithFetch(): Promise<string> {
    const response = await fetch(refreshPath, {
      method: 'POST',
      credentials: 'include',
      headers: { 'Content-Type': 'application/json', ...this.csrfHeader() },
      body: '{}',
    });
    if (!response.ok) throw new Error('refresh_failed');
    let body: unknown = null;
    try {
      body = await response.json();
    } catch {
      body = null;
    }
    const accessToken = accessTokenOf(body);
    if (!accessToken) throw new Error('refresh_without_token');
    return accessToken;
  }
}
