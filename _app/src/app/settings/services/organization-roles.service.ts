import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, map } from 'rxjs';

import { API_BASE, query, seg } from '../../core/api/api-request';
import { normalizePermission, normalizeRole, readList } from '../shared/settings-normalize';
import { Permission, Role, RoleWriteBody } from '../shared/settings.models';

const ROLES = `${API_BASE}/organizations/roles`;
const firstHundred = () => query().always('page', 1).always('limit', 100).build();

/** The active organization's roles and the permission catalogue. */
@Injectable({ providedIn: 'root' })
export class OrganizationRolesService {
  private readonly http = inject(HttpClient);

  getRoles(): Observable<Role[]> {
    return this.http
      .get<unknown>(ROLES, { params: firstHundred() })
      .pipe(map((answer) => readList(answer).map(normalizeRole)));
  }

  getPermissions(): Observable<Permission[]> {
    return this.http
      .get<unknown>(`${API_BASE}/permissions`, { params: firstHundred() })
      .pipe(map((answer) => readList(answer).map(normalizePermission)));
  }

  createRole(body: RoleWriteBody): Observable<unknown> {
    return this.http.post(ROLES, body);
  }

  updateRole(id: number, body: RoleWriteBody): Observable<unknown> {
    return this.http.put(`${ROLES}/${seg(id)}`, body);
  }

  deleteRole(id: number): Observable<unknown> {
    return this.http.delete(`${ROLES}/${seg(id)}`);
  }
}
