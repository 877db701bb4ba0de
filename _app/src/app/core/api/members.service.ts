import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, map } from 'rxjs';
import { RecordId } from './api-envelopes';
import { API_BASE, query, seg } from './api-request';
import { AddMemberInput, MembersPage } from './member.models';
import { normalizeMembersPage, readRoleList } from './members-normalize';

const ORGANIZATIONS = `${API_BASE}/organizations`;

@Injectable({ providedIn: 'root' })
export class MembersService {
  private readonly http = inject(HttpClient);

  getMembers(page = 1, limit = 20): Observable<MembersPage> {
    const params = query().always('page', page).always('limit', limit).build();
    return this.http
      .get<unknown>(`${ORGANIZATIONS}/members`, { params })
      .pipe(map((answer) => normalizeMembersPage(answer, page, limit)));
  }

  /** Roles are the settings' own records; the caller gives their type. */
  getRoles<T = unknown>(): Observable<T[]> {
    const params = query().always('page', 1).always('limit', 100).build();
    return this.http
      .get<unknown>(`${ORGANIZATIONS}/roles`, { params })
      .pipe(map((answer) => readRoleList<T>(answer)));
  }

  addMember(body: AddMemberInput): Observable<unknown> {
    const payload: Record<string, unknown> = { first_name: body.first_name };
    if (body.last_name?.trim()) payload['last_name'] = body.last_name;
    payload['email'] = body.email;
    payload['role_id'] = body.role_id;
    return this.http.post(`${ORGANIZATIONS}/members`, payload);
  }

  removeMember(userId: RecordId): Observable<unknown> {
    return this.http.delete(`${ORGANIZATIONS}/members/${seg(userId)}`);
  }

  updateMemberStatus(userId: RecordId, status: string): Observable<unknown> {
    return this.http.patch(
      `${ORGANIZATIONS}/members/${seg(userId)}/status?status=${encodeURIComponent(status)}`,
      {},
    );
  }

  assignRole(userId: RecordId, roleId: RecordId): Observable<unknown> {
    return this.http.post(`${ORGANIZATIONS}/members/${seg(userId)}/roles/${seg(roleId)}`, {});
  }

  removeRole(userId: RecordId, roleId: RecordId): Observable<unknown> {
    return this.http.delete(`${ORGANIZATIONS}/members/${seg(userId)}/roles/${seg(roleId)}`);
  }
}
