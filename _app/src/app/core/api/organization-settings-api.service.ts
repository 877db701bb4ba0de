import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, catchError, map, of } from 'rxjs';
import { API_BASE, query } from './api-request';

/** A stored setting of one organization. */
export interface SettingEntry<T = unknown> {
  key: string;
  value: T;
  module_name: string;
}

const SETTINGS = `${API_BASE}/settings/organization`;

/** Loads and saves one organization setting, such as a form layout. */
@Injectable({ providedIn: 'root' })
export class OrganizationSettingsApiService {
  private readonly http = inject(HttpClient);

  /** The setting's value; null when it is not stored, or on any error. */
  load<T = unknown>(module: string, key: string): Observable<T | null> {
    return this.read<T>(module, key).pipe(catchError(() => of(null)));
  }

  /**
   * As `load`, but a failed request reaches the caller: a screen that may
   * write the setting back must not take "not loaded" for "not stored".
   */
  read<T = unknown>(module: string, key: string): Observable<T | null> {
    return this.http
      .get<{ data?: SettingEntry<T>[] }>(SETTINGS, {
        params: query().always('module', module).build(),
      })
      .pipe(
        map(
          (answer) =>
            (Array.isArray(answer?.data) ? answer.data : []).find((e) => e?.key === key)?.value ??
            null,
        ),
      );
  }

  save<T>(module: string, key: string, value: T): Observable<unknown> {
    return this.http.post(SETTINGS, { key, module_name: module, value });
  }
}
