import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, map } from 'rxjs';

import { API_BASE } from '../../core/api/api-request';
import { OrganizationProfile } from '../../core/session/organization-profile';

export interface CreatedOrganization {
  id: string;
  name: string;
}

export const organizationProfileSettingKey = 'organization_profile';
export const brandingModule = 'branding';

/** The created organization from `{data: {...}}` or from the bare record. */
export function createdOrganizationOf(answer: unknown, requestedName: string): CreatedOrganization {
  const record = (answer ?? {}) as Record<string, unknown>;
  const inner = record['data'];
  const org = (inner && typeof inner === 'object' && !Array.isArray(inner) ? inner : record) as {
    id?: unknown;
    name?: unknown;
  };
  if (typeof org.id !== 'string' && typeof org.id !== 'number') {
    throw new Error('A resposta da criação não trouxe o identificador da organização.');
  }
  const id = String(org.id);
  if (!id) throw new Error('A resposta da criação não trouxe o identificador da organização.');
  return { id, name: typeof org.name === 'string' && org.name ? org.name : requestedName };
}

/** REST client of organizations. */
@Injectable({ providedIn: 'root' })
export class OrganizationsService {
  private readonly http = inject(HttpClient);

  createOrganization(name: string, slug: string): Observable<CreatedOrganization> {
    return this.http
      .post<unknown>(`${API_BASE}/organizations`, { name, slug })
      .pipe(map((answer) => createdOrganizationOf(answer, name)));
  }

  /** Stores the organization's profile as its branding setting, for that organization. */
  saveProfile(organizationId: string, profile: OrganizationProfile): Observable<unknown> {
    return this.http.post(
      `${API_BASE}/settings/organization`,
      { key: organizationProfileSettingKey, module_name: brandingModule, value: profile },
      { headers: { 'X-Organization-ID': organizationId } },
    );
  }
}
