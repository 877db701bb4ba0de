import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { DataResponse, ListResponse, RecordId } from './api-envelopes';
import { API_BASE, noOfflineCache, query, seg } from './api-request';
import { DuplicateStrategy, TransferPreview, TransferResult } from './catalog.models';
import { CustomFieldDefinition, CustomFieldValue } from './custom-field.models';
import { RecordApi } from './record-api';
import { Supplier, SupplierBulkResult, SupplierInput, SupplierRelated } from './supplier.models';

const SUPPLIERS = `${API_BASE}/suppliers`;

@Injectable({ providedIn: 'root' })
export class SuppliersApiService extends RecordApi {
  list(
    page = 1,
    limit = 20,
    search?: string | null,
    status?: string | null,
    sort?: string | null,
  ): Observable<ListResponse<Supplier>> {
    const params = query()
      .always('page', page)
      .always('limit', limit)
      .given('search', search)
      .given('status', status)
      .given('sort', sort)
      .build();
    return this.http.get<ListResponse<Supplier>>(SUPPLIERS, { params });
  }

  get(id: RecordId): Observable<DataResponse<Supplier>> {
    return this.http.get<DataResponse<Supplier>>(`${SUPPLIERS}/${seg(id)}`);
  }

  create(body: SupplierInput): Observable<DataResponse<Supplier>> {
    return this.http.post<DataResponse<Supplier>>(SUPPLIERS, body);
  }

  update(id: RecordId, body: SupplierInput): Observable<DataResponse<Supplier>> {
    return this.http.put<DataResponse<Supplier>>(`${SUPPLIERS}/${seg(id)}`, body);
  }

  archive(id: RecordId, archived = true): Observable<DataResponse<unknown>> {
    return this.http.patch<DataResponse<unknown>>(`${SUPPLIERS}/${seg(id)}/archive`, { archived });
  }

  remove(id: RecordId): Observable<unknown> {
    return this.http.delete(`${SUPPLIERS}/${seg(id)}`);
  }

  bulk(
    action: string,
    ids: RecordId[],
    archived = true,
  ): Observable<DataResponse<SupplierBulkResult>> {
    return this.http.post<DataResponse<SupplierBulkResult>>(`${SUPPLIERS}/bulk-${seg(action)}`, {
      ids,
      archived,
    });
  }

  listRelated<T = unknown>(id: RecordId, related: SupplierRelated): Observable<DataResponse<T[]>> {
    return this.http.get<DataResponse<T[]>>(`${SUPPLIERS}/${seg(id)}/${seg(related)}`);
  }

  saveRelated<T = unknown>(
    id: RecordId,
    related: SupplierRelated,
    body: unknown,
    relatedId?: RecordId | null,
  ): Observable<DataResponse<T>> {
    return this.saveAt(`${SUPPLIERS}/${seg(id)}/${seg(related)}`, body, relatedId);
  }

  deleteRelated(id: RecordId, related: SupplierRelated, relatedId: RecordId): Observable<unknown> {
    return this.http.delete(`${SUPPLIERS}/${seg(id)}/${seg(related)}/${seg(relatedId)}`);
  }

  downloadTemplate(): Observable<Blob> {
    return this.http.get(`${SUPPLIERS}/transfer/template`, { responseType: 'blob' });
  }

  previewImport(file: File): Observable<TransferPreview> {
    return this.upload(`${SUPPLIERS}/transfer/preview`, file);
  }

  importCSV(
    file: File,
    duplicateStrategy: DuplicateStrategy,
  ): Observable<DataResponse<TransferResult>> {
    return this.upload(`${SUPPLIERS}/transfer/import`, file, {
      duplicate_strategy: duplicateStrategy,
    });
  }

  exportCSV(): Observable<Blob> {
    return this.http.get(`${SUPPLIERS}/transfer/export`, {
      responseType: 'blob',
      context: noOfflineCache(),
    });
  }

  customFields(): Observable<DataResponse<CustomFieldDefinition[]>> {
    return this.http.get<DataResponse<CustomFieldDefinition[]>>(`${SUPPLIERS}/custom-fields`);
  }

  saveCustomField(
    body: CustomFieldDefinition,
    id?: RecordId | null,
  ): Observable<DataResponse<CustomFieldDefinition>> {
    return this.saveAt(`${SUPPLIERS}/custom-fields`, body, id);
  }

  removeCustomField(id: RecordId): Observable<unknown> {
    return this.http.delete(`${SUPPLIERS}/custom-fields/${seg(id)}`);
  }

  customFieldValues(id: RecordId): Observable<DataResponse<CustomFieldValue[]>> {
    return this.customValuesAt(`${SUPPLIERS}/${seg(id)}`);
  }

  saveCustomFieldValues(
    id: RecordId,
    values: CustomFieldValue[],
  ): Observable<DataResponse<unknown>> {
    return this.saveCustomValuesAt(`${SUPPLIERS}/${seg(id)}`, values);
  }
}
