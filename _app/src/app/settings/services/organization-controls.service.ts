import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, map } from 'rxjs';

import { API_BASE } from '../../core/api/api-request';
import { normalizeControls } from '../shared/settings-normalize';
import { OrganizationControls } from '../shared/settings.models';

const CONTROLS = `${API_BASE}/settings/organization/controls`;

/** The organization's eight control switches, read and written whole. */
@Injectable({ providedIn: 'root' })
export class OrganizationControlsService {
  private readonly http = inject(HttpClient);

  get(): Observable<OrganizationControls> {
    return this.http.get<unknown>(CONTROLS).pipe(map(normalizeControls));
  }

  save(controls: OrganizationControls): Observable<unknown> {
    return this.http.put(CONTROLS, controls);
  }
}
