import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, map } from 'rxjs';
import { PagedResult, RecordId } from './api-envelopes';
import { API_BASE, query, seg } from './api-request';
import { StorageFile, StorageListQuery, StorageMetrics, StorageUploadOptions } from './storage.models';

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

  listFiles(q: StorageListQuery = {}): Observable<PagedResult<StorageFile>> {
    const category = q.category === 'all' ? undefined : q.category;
    const params = query()
      .always('page', q.page ?? 1)
      .always('limit', q.limit ?? 10)
      .given('category', category)
      .given('search', q.search)
      .given('folder_id', q.folderId)
      .build();
    return this.http.get<PagedResult<StorageFile>>(`${STORAGE}/files`, { params });
  }

  uploadFile(file: File, options: StorageUploadOptions = {}): Observable<StorageFile> {
    const form = new FormData();
    form.append('file', file, file.name);
    const fields: [string, unknown][] = [
      ['module', options.module ?? 'general'],
      ['entity_type', options.entityType ?? 'attachment'],
      ['entity_id', options.entityId ?? ''],
      ['folder_id', options.folderId ?? ''],
    ];
    for (const [name, value] of fields) {
      const text = value == null ? '' : String(value);
      if (text !== '') form.append(name, text);
    }
    return this.http.post<StorageFile>(`${STORAGE}/files`, form);
  }

  createFolder(name: string, parentId?: string | null): Observable<StorageFile> {
    return this.http.post<StorageFile>(`${STORAGE}/folders`, { name: name.trim(), parent_id: parentId ?? '' });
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
