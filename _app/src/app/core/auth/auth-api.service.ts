import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, catchError, map, of } from 'rxjs';

import type {
  ActiveModule,
  AuthTokens,
  AuthUser,
  OrganizationSummary,
} from '../session/session-models';

const api = '/api/v1';

class UnmappableOrganization extends Error {}

function organizationId(value: unknown): string {
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  if (typeof value === 'string' && value !== '') return value;
  throw new UnmappableOrganization();
}

function optionalText(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

function nameText(value: unknown): string {
  if (typeof value === 'string') return value;
  return typeof value === 'number' ? String(value) : '';
}

function toOrganizationSummary(element: unknown): OrganizationSummary {
  if (typeof element !== 'object' || element === null) throw new UnmappableOrganization();
  const o = element as Record<string, unknown>;
  const summary: OrganizationSummary = {
    id: organizationId(o['id']),
    name: nameText(o['name']),
    isOwner: o['is_owner'] === true || o['isOwner'] === true,
  };
  const role = optionalText(o['role']) ?? (o['is_owner'] === true ? 'owner' : undefined);
  if (role !== undefined) summary.role = role;
  const logoUrl = optionalText(o['logo_url']) ?? optionalText(o['logoUrl']);
  if (logoUrl !== undefined) summary.logoUrl = logoUrl;
  return summary;
}

/**
 * The account's organizations from the answer (its `data`, or the answer itself when a list).
 * An answer that cannot be read as such gives no organizations.
 */
export function toOrganizationSummaries(answer: unknown): OrganizationSummary[] {
  try {
    const data =
      typeof answer === 'object' && answer !== null && 'data' in answer
        ? (answer as { data: unknown }).data
        : answer;
    return Array.isArray(data) ? data.map(toOrganizationSummary) : [];
  } catch {
    return [];
  }
}

/** REST client of sign-in and session data. Bodies are built by the callers. */
@Injectable({ providedIn: 'root' })
export class AuthApiService {
  private readonly http = inject(HttpClient);

  login(credentials: object): Observable<AuthTokens> {
    return this.http.post<AuthTokens>(`${api}/auth/login`, credentials);
  }

  register(body: object): Observable<unknown> {
    return this.http.post(`${api}/auth/register`, body);
  }

  forgotPassword(body: object): Observable<unknown> {
    return this.http.post(`${api}/auth/forgot-password`, body);
  }

  resetPassword(body: object): Observable<unknown> {
    return this.http.post(`${api}/auth/reset-password`, body);
  }

  verifyEmail(body: object): Observable<unknown> {
    return this.http.post(`${api}/auth/verify-email`, body);
  }

  resendVerification(body: object): Observable<unknown> {
    return this.http.post(`${api}/auth/resend-verification`, body);
  }

  acceptInvitation(body: object): Observable<unknown> {
    return this.http.post(`${api}/invitations/accept`, body);
  }

  logout(): Observable<unknown> {
    return this.http.post(`${api}/auth/logout`, {});
  }

  getMe(): Observable<AuthUser> {
    return this.http.get<AuthUser>(`${api}/auth/me`);
  }

  getPermissions(): Observable<string[]> {
    return this.http.get<string[]>(`${api}/auth/permissions`);
  }

  updateCurrentProfile(body: object): Observable<unknown> {
    return this.http.patch(`${api}/users/profile`, body);
  }

  /** Never fails: any error gives the empty list. */
  getOrganizations(): Observable<OrganizationSummary[]> {
    return this.http.get<unknown>(`${api}/organizations`).pipe(
      map(toOrganizationSummaries),
      catchError(() => of([])),
    );
  }

  getActiveModules(): Observable<ActiveModule[]> {
    return this.http.get<ActiveModule[]>(`${api}/modules/active`);
  }
}
