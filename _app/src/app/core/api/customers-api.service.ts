import { Injectable } from '@angular/core';
import { Observable, catchError, forkJoin, map, of } from 'rxjs';
import { DataResponse, ListResponse, RecordId } from './api-envelopes';
import { API_BASE, noOfflineCache, query, seg } from './api-request';
import { CustomFieldValue } from './custom-field.models';
import {
  Customer,
  CustomerConsent,
  CustomerIdentifier,
  CustomerRegistry,
  CustomerRelated,
  ExportColumn,
  ImportPreview,
  TransferJob,
} from './customer.models';
import { pickPrimary } from './primary-record';
import { RecordApi } from './record-api';

const CUSTOMERS = `${API_BASE}/customers`;

@Injectable({ providedIn: 'root' })
export class CustomersApiService extends RecordApi {
  list(
    page = 1,
    limit = 20,
    search?: string | null,
    status?: string | null,
    baseType?: string | null,
    sort?: string | null,
  ): Observable<ListResponse<Customer>> {
    const params = query()
      .always('page', page)
      .always('limit', limit)
      .always('sort', sort?.trim() || '-created_at')
      .given('search', search)
      .given('status', status)
      .given('base_type', baseType)
      .build();
    return this.http.get<ListResponse<Customer>>(CUSTOMERS, { params });
  }

  getCustomer(id: RecordId): Observable<DataResponse<Customer>> {
    return this.http.get<DataResponse<Customer>>(`${CUSTOMERS}/${seg(id)}`);
  }

  create(body: Partial<Customer>): Observable<DataResponse<Customer>> {
    return this.http.post<DataResponse<Customer>>(CUSTOMERS, body);
  }

  update(id: RecordId, body: Partial<Customer>): Observable<DataResponse<Customer>> {
    return this.http.put<DataResponse<Customer>>(`${CUSTOMERS}/${seg(id)}`, body);
  }

  bulk(action: string, ids: RecordId[]): Observable<unknown> {
    return this.http.post(`${CUSTOMERS}/bulk-${seg(action)}`, { ids });
  }

  /** Each customer with its primary identifier, contact and address; a failed sub-list counts as empty. */
  hydrate(customers: Customer[]): Observable<Customer[]> {
    if (customers.length === 0) return of([]);
    return forkJoin(customers.map((customer) => this.hydrateOne(customer)));
  }

  private hydrateOne(customer: Customer): Observable<Customer> {
    const id = customer.id ?? '';
    const sub = <T>(related: CustomerRelated) =>
      this.listCustomerResource<T>(id, related).pipe(
        map((answer) => (Array.isArray(answer?.data) ? answer.data : [])),
        catchError(() => of([] as T[])),
      );
    return forkJoin({
      identifiers: sub<CustomerIdentifier>('identifiers'),
      contacts: sub<NonNullable<Customer['primaryContact']>>('contacts'),
      addresses: sub<NonNullable<Customer['primaryAddress']>>('addresses'),
    }).pipe(
      map(({ identifiers, contacts, addresses }) => ({
        ...customer,
        primaryIdentifier: pickPrimary(identifiers),
        primaryContact: pickPrimary(contacts),
        primaryAddress: pickPrimary(addresses),
      })),
    );
  }

  listCustomerResource<T = unknown>(
    id: RecordId,
    related: CustomerRelated,
  ): Observable<DataResponse<T[]>> {
    return this.http.get<DataResponse<T[]>>(`${CUSTOMERS}/${seg(id)}/${seg(related)}`);
  }

  createCustomerResource<T = unknown>(
    id: RecordId,
    related: CustomerRelated,
    body: unknown,
  ): Observable<DataResponse<T>> {
    return this.http.post<DataResponse<T>>(`${CUSTOMERS}/${seg(id)}/${seg(related)}`, body);
  }

  updateCustomerResource<T = unknown>(
    id: RecordId,
    related: CustomerRelated,
    relatedId: RecordId,
    body: unknown,
  ): Observable<DataResponse<T>> {
    return this.http.put<DataResponse<T>>(
      `${CUSTOMERS}/${seg(id)}/${seg(related)}/${seg(relatedId)}`,
      body,
    );
  }

  deleteCustomerResource(
    id: RecordId,
    related: CustomerRelated,
    relatedId: RecordId,
  ): Observable<unknown> {
    return this.http.delete(`${CUSTOMERS}/${seg(id)}/${seg(related)}/${seg(relatedId)}`);
  }

  /** The whole identifier value: never kept by the offline cache. */
  revealIdentifier(
    id: RecordId,
    identifierId: RecordId,
  ): Observable<DataResponse<CustomerIdentifier>> {
    return this.http.get<DataResponse<CustomerIdentifier>>(
      `${CUSTOMERS}/${seg(id)}/identifiers/${seg(identifierId)}/reveal`,
      { context: noOfflineCache() },
    );
  }

  listCustomerCustomFields(id: RecordId): Observable<DataResponse<CustomFieldValue[]>> {
    return this.customValuesAt(`${CUSTOMERS}/${seg(id)}`);
  }

  saveCustomerCustomFields(
    id: RecordId,
    values: CustomFieldValue[],
  ): Observable<DataResponse<unknown>> {
    return this.saveCustomValuesAt(`${CUSTOMERS}/${seg(id)}`, values);
  }

  listConsents(id: RecordId): Observable<DataResponse<CustomerConsent[]>> {
    return this.http.get<DataResponse<CustomerConsent[]>>(`${CUSTOMERS}/${seg(id)}/consents`);
  }

  setConsent(id: RecordId, body: CustomerConsent): Observable<DataResponse<unknown>> {
    return this.http.post<DataResponse<unknown>>(`${CUSTOMERS}/${seg(id)}/consents`, body);
  }

  exportCustomer(id: RecordId): Observable<Blob> {
    return this.http.get(`${CUSTOMERS}/${seg(id)}/export`, {
      responseType: 'blob',
      context: noOfflineCache(),
    });
  }

  listResource<T = unknown>(
    resource: CustomerRegistry,
    page = 1,
    limit = 20,
    search?: string | null,
    sort?: string | null,
  ): Observable<ListResponse<T>> {
    const params = query()
      .always('page', page)
      .always('limit', limit)
      .given('search', search)
      .given('sort', sort)
      .build();
    return this.http.get<ListResponse<T>>(`${API_BASE}/${seg(resource)}`, { params });
  }

  createResource<T = unknown>(
    resource: CustomerRegistry,
    body: unknown,
  ): Observable<DataResponse<T>> {
    return this.http.post<DataResponse<T>>(`${API_BASE}/${seg(resource)}`, body);
  }

  updateResource<T = unknown>(
    resource: CustomerRegistry,
    id: RecordId,
    body: unknown,
  ): Observable<DataResponse<T>> {
    return this.http.put<DataResponse<T>>(`${API_BASE}/${seg(resource)}/${seg(id)}`, body);
  }

  deleteResource(resource: CustomerRegistry, id: RecordId): Observable<unknown> {
    return this.http.delete(`${API_BASE}/${seg(resource)}/${seg(id)}`);
  }

  exportColumns(): Observable<ExportColumn[]> {
    return this.http.get<ExportColumn[]>(`${CUSTOMERS}/exports/columns`);
  }

  startExport(body: unknown): Observable<TransferJob> {
    return this.http.post<TransferJob>(`${CUSTOMERS}/exports`, body);
  }

  exportStatus(jobId: RecordId): Observable<TransferJob> {
    return this.http.get<TransferJob>(`${CUSTOMERS}/exports/${seg(jobId)}`);
  }

  downloadExport(jobId: RecordId): Observable<Blob> {
    return this.http.get(`${CUSTOMERS}/exports/${seg(jobId)}/download`, {
      responseType: 'blob',
      context: noOfflineCache(),
    });
  }

  previewImport(file: File): Observable<ImportPreview> {
    return this.upload(`${CUSTOMERS}/imports/preview`, file);
  }

  startImport(file: File, config: unknown): Observable<TransferJob> {
    return this.upload(`${CUSTOMERS}/imports`, file, { config: JSON.stringify(config) });
  }

  importStatus(jobId: RecordId): Observable<TransferJob> {
    return this.http.get<TransferJob>(`${CUSTOMERS}/imports/${seg(jobId)}`);
  }
}
