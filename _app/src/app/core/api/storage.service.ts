import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, map } from 'rxjs';
import { PagedResult, RecordId } from './api-envelopes';
import { API_BASE, query, seg } from './api-request';
import { StorageFile, StorageMetrics } from './storage.models';

const STORAGE = `${API_BASE}/storage`;

/** Where an uploaded file (a logo, an avatar) is read back from. */
export function storageFileUrl(id: RecordId): string {
  return `${STORAGE}/files/${seg(id)}/download`;
}

@Injectable({ providedIn: 'root' })
export class StorageService {
  private readonly http = inject(HttpClient);

  getMetrics(): Observable<StorageMetrics> {
    return this.http.get<StorageMetrics>(`${STORAGE}/metrics`);
  }

  listFiles(
    category?: string | null,
    search?: string | null,
    page = 1,
    limit = 10,
    folderId?: string | null,
  ): Observable<PagedResult<StorageFile>> {
    const params = query()
      .always('page', page)
      .always('limit', limit)
      .given('category', category === 'all' ? null : category)
      .given('search', search)
      .given('folder_id', folderId)
      .build();
    return this.http.get<PagedResult<StorageFile>>(`${STORAGE}/files`, { params });
  }

  uploadFile(
    file: File,
    module = 'general',
    entityType = 'attachment',
    entityId: string | number = '',
    folderId?: string | null,
    /** Files the upload under this organization instead of the active one. */
    organizationId?: string | null,
  ): Observable<StorageFile> {
    const form = new FormData();
    form.append('file', file, file.name);
    const fields: [string, unknown][] = [
      ['module', module],
      ['entity_type', entityType],
      ['entity_id', entityId],
      ['folder_id', folderId],
    ];
    for (const [name, value] of fields) {
      const text = value == null ? '' : String(value);
      if (text !== '') form.append(name, text);
    }
    const headers = organizationId ? { 'X-Organization-ID': String(organizationId) } : undefined;
    return this.http.post<StorageFile>(`${STORAGE}/files`, form, { headers });
  }

  createFolder(name: string, parentId?: string | null): Observable<StorageFile> {
    return this.http.post<StorageFile>(`${STORAGE}/folders`, {
      name: name.trim(),
      parent_id: parentId ?? '',
    });
  }

  /** Every folder of the organization; an answer without a `data` list gives none. */
  listFolders(): Observable<StorageFile[]> {
    return this.http
      .get<{ data?: StorageFile[] } | null>(`${STORAGE}/folders`)
      .pipe(map((answer) => (Array.isArray(answer?.data) ? answer.data : [])));
  }

  moveFile(id: RecordId, folderId: string | null): Observable<unknown> {
    return this.http.patch(`${STORAGE}/files/${seg(id)}/folder`, { folder_id: folderId ?? null });
  }

  deleteFile(id: RecordId): Observable<unknown> {
    return this.http.delete(`${STORAGE}/files/${seg(id)}`);
  }

  downloadFile(file: Pick<StorageFile, 'id'>): Observable<Blob> {
    return this.http.get(storageFileUrl(file.id), { responseType: 'blob' });
  }
}
