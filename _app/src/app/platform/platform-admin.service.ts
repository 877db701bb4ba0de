import { HttpClient, HttpHeaders, HttpParams } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable } from 'rxjs';
import { RecordId } from '../core/api/api-envelopes';
import type { AuditListResponse } from '../core/api/audit.models';
import type { Feedback } from '../shell/feedback/feedback-types';
import { API_BASE, noOfflineCache, query, seg } from '../core/api/api-request';
import {
  BusinessType,
  BusinessTypeBody,
  ConsolePage,
  DataModel,
  DataModelBody,
  FeedbackBody,
  InvitationBody,
  OrganizationBody,
  PlatformModule,
  PlatformOrganization,
  PlatformUserRecord,
  UserUpdateBody,
} from './platform.models';

const USERS = `${API_BASE}/users`;
const ORGANIZATIONS = `${API_BASE}/platform/organizations`;
const TEMPLATES = `${API_BASE}/template-admin`;
const FEEDBACKS = `${API_BASE}/platform/feedbacks`;

/** The page, the size, then the trimmed search and filters that are not empty. */
function pageQuery(
  page: number,
  limit: number,
  extra: [string, string | null | undefined][] = [],
): HttpParams {
  const q = query().always('page', page).always('limit', limit);
  for (const [name, value] of extra) q.given(name, value);
  return q.build();
}

/**
 * Platform-wide records for the super administrators' console. Every read skips the
 * offline cache: none of these answers may stay on the device.
 */
@Injectable({ providedIn: 'root' })
export class PlatformAdminService {
  private readonly http = inject(HttpClient);

  private get<T>(url: string, params?: HttpParams): Observable<T> {
    return this.http.get<T>(url, { params, context: noOfflineCache() });
  }

  listUsers(page = 1, search = '', limit = 10): Observable<ConsolePage<PlatformUserRecord>> {
    return this.get(USERS, pageQuery(page, limit, [['search', search]]));
  }

  approveUser(id: RecordId): Observable<unknown> {
    return this.http.patch(`${USERS}/${seg(id)}/approve`, {});
  }

  setUserStatus(id: RecordId, status: string): Observable<unknown> {
    return this.http.patch(`${USERS}/${seg(id)}/status`, { status });
  }

  revokeUserSessions(id: RecordId): Observable<unknown> {
    return this.http.post(`${USERS}/${seg(id)}/revoke-sessions`, {});
  }

  sendPasswordReset(id: RecordId): Observable<unknown> {
    return this.http.post(`${USERS}/${seg(id)}/password-reset`, {});
  }

  resendVerification(id: RecordId): Observable<unknown> {
    return this.http.post(`${USERS}/${seg(id)}/resend-verification`, {});
  }

  impersonateUser(id: RecordId): Observable<unknown> {
    return this.http.post(`${USERS}/${seg(id)}/impersonate`, {});
  }

  updateUser(id: RecordId, body: UserUpdateBody): Observable<unknown> {
    return this.http.patch(`${USERS}/${seg(id)}`, body);
  }

  deleteUser(id: RecordId): Observable<unknown> {
    return this.http.delete(`${USERS}/${seg(id)}`);
  }

  inviteUser(body: InvitationBody, organizationId?: RecordId | null): Observable<unknown> {
    const headers =
      organizationId === null || organizationId === undefined || organizationId === ''
        ? undefined
        : new HttpHeaders({ 'X-Organization-ID': String(organizationId) });
    return this.http.post(`${USERS}/invite`, body, { headers });
  }

  listOrganizations(
    page = 1,
    search = '',
    limit = 10,
  ): Observable<ConsolePage<PlatformOrganization>> {
    return this.get(ORGANIZATIONS, pageQuery(page, limit, [['search', search]]));
  }

  createOrganization(body: OrganizationBody): Observable<unknown> {
    return this.http.post(`${API_BASE}/organizations`, body);
  }

  updateOrganization(id: RecordId, body: OrganizationBody): Observable<unknown> {
    return this.http.put(`${ORGANIZATIONS}/${seg(id)}`, body);
  }

  deleteOrganization(id: RecordId): Observable<unknown> {
    return this.http.delete(`${ORGANIZATIONS}/${seg(id)}`);
  }

  listFeedbacks(
    page = 1,
    search = '',
    status = '',
    type = '',
    limit = 10,
  ): Observable<ConsolePage<Feedback>> {
    return this.get(
      FEEDBACKS,
      pageQuery(page, limit, [
        ['search', search],
        ['status', status],
        ['type', type],
      ]),
    );
  }

  getFeedback(id: RecordId): Observable<Feedback | { data?: Feedback }> {
    return this.get(`${FEEDBACKS}/${seg(id)}`);
  }

  createFeedback(body: FeedbackBody): Observable<unknown> {
    return this.http.post(FEEDBACKS, { ...body, page_path: '/platform/feedbacks' });
  }

  updateFeedback(id: RecordId, body: FeedbackBody): Observable<unknown> {
    return this.http.put(`${FEEDBACKS}/${seg(id)}`, body);
  }

  deleteFeedback(id: RecordId): Observable<unknown> {
    return this.http.delete(`${FEEDBACKS}/${seg(id)}`);
  }

  listModules(page = 1): Observable<ConsolePage<PlatformModule>> {
    return this.get(`${API_BASE}/modules/all`, pageQuery(page, 10));
  }

  setModuleStatus(key: string, status: string): Observable<unknown> {
    return this.http.put(`${API_BASE}/modules/${seg(key)}/status`, { status });
  }

  listAuditLogs(page = 1): Observable<AuditListResponse> {
    const params = query()
      .always('limit', 10)
      .always('offset', (Math.max(1, page) - 1) * 10)
      .build();
    return this.get(`${API_BASE}/audit/platform`, params);
  }

  listBusinessTypes(): Observable<{ data?: BusinessType[] }> {
    return this.get(`${TEMPLATES}/business-types`);
  }

  createBusinessType(body: BusinessTypeBody): Observable<unknown> {
    return this.http.post(`${TEMPLATES}/business-types`, body);
  }

  updateBusinessType(id: RecordId, body: BusinessTypeBody): Observable<unknown> {
    return this.http.put(`${TEMPLATES}/business-types/${seg(id)}`, body);
  }

  listModels(): Observable<{ data?: DataModel[] }> {
    return this.get(`${TEMPLATES}/models`);
  }

  createModel(body: DataModelBody): Observable<unknown> {
    return this.http.post(`${TEMPLATES}/models`, body);
  }

  updateModel(id: RecordId, body: DataModelBody): Observable<unknown> {
    return this.http.put(`${TEMPLATES}/models/${seg(id)}`, body);
  }
}
