import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable } from 'rxjs';

import { AuditListResponse } from '../../core/api/audit.models';
import { API_BASE, seg } from '../../core/api/api-request';
import { OrganizationProfile } from '../../core/session/organization-profile';

const orgHeader = (organizationId: string) => ({
  headers: { 'X-Organization-ID': organizationId },
});

export const PROFILE_URL = `${API_BASE}/settings/organization/profile`;
export const ORGANIZATION_URL = `${API_BASE}/organizations/current`;

/** The screen's own requests for a named organization: profile, name, modules and audit. */
@Injectable({ providedIn: 'root' })
export class OrganizationSettingsEndpoints {
  private readonly http = inject(HttpClient);

  getProfile(organizationId: string): Observable<unknown> {
    return this.http.get<unknown>(PROFILE_URL, orgHeader(organizationId));
  }

  /** The profile as older versions stored it: a setting of the branding module. */
  getStoredProfileSetting(organizationId: string): Observable<unknown> {
    return this.http.get<unknown>(
      `${API_BASE}/settings/organization?module=branding&limit=50`,
      orgHeader(organizationId),
    );
  }

  saveProfile(organizationId: string, profile: OrganizationProfile): Observable<unknown> {
    return this.http.put(PROFILE_URL, profile, orgHeader(organizationId));
  }

  saveName(organizationId: string, name: string): Observable<unknown> {
    return this.http.put(ORGANIZATION_URL, { name }, orgHeader(organizationId));
  }

  getModules(organizationId: string): Observable<unknown> {
    return this.http.get<unknown>(
      `${ORGANIZATION_URL}/modules?limit=100`,
      orgHeader(organizationId),
    );
  }

  setModuleStatus(
    organizationId: string,
    key: string,
    status: 'active' | 'inactive',
  ): Observable<unknown> {
    return this.http.put(
      `${ORGANIZATION_URL}/modules/${seg(key)}/status`,
      { status },
      orgHeader(organizationId),
    );
  }

  /** Platform-wide phase of a module (super administrators). */
  setModuleRelease(key: string, status: string): Observable<unknown> {
    return this.http.put(`${API_BASE}/modules/${seg(key)}/status`, { status });
  }

  getAudit(organizationId: string, page: number): Observable<AuditListResponse | null> {
    const offset = (page - 1) * 10;
    return this.http.get<AuditListResponse | null>(
      `${API_BASE}/audit/organization?limit=10&offset=${offset}`,
      orgHeader(organizationId),
    );
  }
}
