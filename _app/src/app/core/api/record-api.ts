import { HttpClient } from '@angular/common/http';
import { inject } from '@angular/core';
import { Observable } from 'rxjs';
import { DataResponse, RecordId } from './api-envelopes';
import { hasId, seg } from './api-request';
import { CustomFieldValue } from './custom-field.models';

/**
 * What the record clients share: a save that PUTs to the record and POSTs to its list, file
 * uploads, and the custom values kept at `<record>/custom-fields`.
 */
export abstract class RecordApi {
  protected readonly http = inject(HttpClient);

  /** PUT `<list>/<id>` when the record has an id, else POST `<list>`. */
  protected saveAt<T>(
    list: string,
    body: unknown,
    id?: RecordId | null,
  ): Observable<DataResponse<T>> {
    return hasId(id)
      ? this.http.put<DataResponse<T>>(`${list}/${seg(id)}`, body)
      : this.http.post<DataResponse<T>>(list, body);
  }

  /** POST of a multipart form: the file as `file`, then the given fields. */
  protected upload<T>(
    path: string,
    file: File,
    fields: Record<string, string> = {},
  ): Observable<T> {
    const form = new FormData();
    form.append('file', file, file.name);
    for (const [name, value] of Object.entries(fields)) form.append(name, value);
    return this.http.post<T>(path, form);
  }

  protected customValuesAt(record: string): Observable<DataResponse<CustomFieldValue[]>> {
    return this.http.get<DataResponse<CustomFieldValue[]>>(`${record}/custom-fields`);
  }

  protected saveCustomValuesAt(
    record: string,
    values: CustomFieldValue[],
  ): Observable<DataResponse<unknown>> {
    return this.http.put<DataResponse<unknown>>(`${record}/custom-fields`, { values });
  }
}
