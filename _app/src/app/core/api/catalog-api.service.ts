import { HttpParams } from '@angular/common/http';
import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { DataResponse, ListResponse, RecordId } from './api-envelopes';
import { API_BASE, QueryBuilder, noOfflineCache, query, seg } from './api-request';
import {
  CatalogAuditEntry,
  CatalogBulkAction,
  CatalogCategory,
  CatalogFilters,
  CatalogItem,
  CatalogKind,
  CatalogUnit,
  DuplicateStrategy,
  InventoryCount,
  InventoryCountItem,
  ItemSupplierLink,
  StockMovement,
  StockMovementInput,
  TransferColumn,
  TransferPreview,
  TransferResult,
  Warehouse,
} from './catalog.models';
import { CustomFieldDefinition, CustomFieldValue } from './custom-field.models';
import { RecordApi } from './record-api';

/** Products live under `products`; every other kind under `services`. */
export function catalogPath(kind: CatalogKind | string): string {
  return `${API_BASE}/${kind === 'product' ? 'products' : 'services'}`;
}

function addFilters(q: QueryBuilder, filters: CatalogFilters): QueryBuilder {
  q.given('search', filters.search)
    .given('category_id', filters.categoryId)
    .given('status', filters.status);
  if (filters.lowStock) q.always('low_stock', true);
  return q;
}

const PRODUCTS = `${API_BASE}/products`;
const CATALOG = `${API_BASE}/catalog`;
const INVENTORY = `${API_BASE}/inventory`;

@Injectable({ providedIn: 'root' })
export class CatalogApiService extends RecordApi {
  list(
    kind: CatalogKind,
    page = 1,
    limit = 20,
    filters: CatalogFilters = {},
  ): Observable<ListResponse<CatalogItem>> {
    const params = addFilters(query().always('page', page).always('limit', limit), filters)
      .given('sort', filters.sort)
      .build();
    return this.http.get<ListResponse<CatalogItem>>(catalogPath(kind), { params });
  }

  get(kind: CatalogKind, id: RecordId): Observable<DataResponse<CatalogItem>> {
    return this.http.get<DataResponse<CatalogItem>>(`${catalogPath(kind)}/${seg(id)}`);
  }

  save(
    kind: CatalogKind,
    body: unknown,
    id?: RecordId | null,
  ): Observable<DataResponse<CatalogItem>> {
    return this.saveAt(catalogPath(kind), body, id);
  }

  remove(kind: CatalogKind, id: RecordId): Observable<unknown> {
    return this.http.delete(`${catalogPath(kind)}/${seg(id)}`);
  }

  archive(kind: CatalogKind, id: RecordId, archived = true): Observable<DataResponse<unknown>> {
    return this.http.patch<DataResponse<unknown>>(`${catalogPath(kind)}/${seg(id)}/archive`, {
      archived,
    });
  }

  bulkUpdate(kind: CatalogKind, ids: RecordId[], action: CatalogBulkAction): Observable<unknown> {
    return this.http.patch(`${catalogPath(kind)}/bulk`, { ids, action });
  }

  categories(): Observable<DataResponse<CatalogCategory[]>> {
    return this.http.get<DataResponse<CatalogCategory[]>>(`${CATALOG}/categories`);
  }

  saveCategory(
    body: CatalogCategory,
    id?: RecordId | null,
  ): Observable<DataResponse<CatalogCategory>> {
    return this.saveAt(`${CATALOG}/categories`, body, id);
  }

  removeCategory(id: RecordId): Observable<unknown> {
    return this.http.delete(`${CATALOG}/categories/${seg(id)}`);
  }

  units(): Observable<DataResponse<CatalogUnit[]>> {
    return this.http.get<DataResponse<CatalogUnit[]>>(`${CATALOG}/units`);
  }

  customFields(): Observable<DataResponse<CustomFieldDefinition[]>> {
    return this.http.get<DataResponse<CustomFieldDefinition[]>>(`${CATALOG}/custom-fields`);
  }

  saveCustomField(
    body: CustomFieldDefinition,
    id?: RecordId | null,
  ): Observable<DataResponse<CustomFieldDefinition>> {
    return this.saveAt(`${CATALOG}/custom-fields`, body, id);
  }

  removeCustomField(id: RecordId): Observable<unknown> {
    return this.http.delete(`${CATALOG}/custom-fields/${seg(id)}`);
  }

  customFieldValues(kind: CatalogKind, id: RecordId): Observable<DataResponse<CustomFieldValue[]>> {
    return this.customValuesAt(`${catalogPath(kind)}/${seg(id)}`);
  }

  saveCustomFieldValues(
    kind: CatalogKind,
    id: RecordId,
    values: CustomFieldValue[],
  ): Observable<DataResponse<unknown>> {
    return this.saveCustomValuesAt(`${catalogPath(kind)}/${seg(id)}`, values);
  }

  stockMovements(productId: RecordId): Observable<DataResponse<StockMovement[]>> {
    return this.http.get<DataResponse<StockMovement[]>>(
      `${PRODUCTS}/${seg(productId)}/stock-movements`,
    );
  }

  moveStock(productId: RecordId, movement: StockMovementInput): Observable<DataResponse<unknown>> {
    return this.http.post<DataResponse<unknown>>(
      `${PRODUCTS}/${seg(productId)}/stock-movements`,
      movement,
    );
  }

  itemSuppliers(productId: RecordId): Observable<DataResponse<ItemSupplierLink[]>> {
    return this.http.get<DataResponse<ItemSupplierLink[]>>(
      `${PRODUCTS}/${seg(productId)}/suppliers`,
    );
  }

  saveItemSupplier(
    productId: RecordId,
    body: unknown,
    linkId?: RecordId | null,
  ): Observable<DataResponse<ItemSupplierLink>> {
    return this.saveAt(`${PRODUCTS}/${seg(productId)}/suppliers`, body, linkId);
  }

  deleteItemSupplier(productId: RecordId, linkId: RecordId): Observable<unknown> {
    return this.http.delete(`${PRODUCTS}/${seg(productId)}/suppliers/${seg(linkId)}`);
  }

  warehouses(): Observable<DataResponse<Warehouse[]>> {
    return this.http.get<DataResponse<Warehouse[]>>(`${INVENTORY}/warehouses`);
  }

  saveWarehouse(body: Warehouse, id?: RecordId | null): Observable<DataResponse<Warehouse>> {
    return this.saveAt(`${INVENTORY}/warehouses`, body, id);
  }

  inventoryCounts(): Observable<DataResponse<InventoryCount[]>> {
    return this.http.get<DataResponse<InventoryCount[]>>(`${INVENTORY}/counts`);
  }

  createInventoryCount(body: unknown): Observable<DataResponse<InventoryCount>> {
    return this.http.post<DataResponse<InventoryCount>>(`${INVENTORY}/counts`, body);
  }

  inventoryCount(id: RecordId): Observable<DataResponse<InventoryCount>> {
    return this.http.get<DataResponse<InventoryCount>>(`${INVENTORY}/counts/${seg(id)}`);
  }

  saveInventoryCountItems(
    id: RecordId,
    items: Partial<InventoryCountItem>[],
  ): Observable<DataResponse<unknown>> {
    return this.http.put<DataResponse<unknown>>(`${INVENTORY}/counts/${seg(id)}/items`, { items });
  }

  completeInventoryCount(id: RecordId): Observable<DataResponse<unknown>> {
    return this.http.post<DataResponse<unknown>>(`${INVENTORY}/counts/${seg(id)}/complete`, {});
  }

  audit(kind: CatalogKind, id: RecordId): Observable<DataResponse<CatalogAuditEntry[]>> {
    return this.http.get<DataResponse<CatalogAuditEntry[]>>(
      `${catalogPath(kind)}/${seg(id)}/audit`,
    );
  }

  transferColumns(kind: CatalogKind): Observable<DataResponse<TransferColumn[]>> {
    return this.http.get<DataResponse<TransferColumn[]>>(`${catalogPath(kind)}/transfer/columns`);
  }

  downloadTemplate(kind: CatalogKind): Observable<Blob> {
    return this.http.get(`${catalogPath(kind)}/transfer/template`, { responseType: 'blob' });
  }

  previewImport(kind: CatalogKind, file: File): Observable<TransferPreview> {
    return this.upload(`${catalogPath(kind)}/transfer/preview`, file);
  }

  importCSV(
    kind: CatalogKind,
    file: File,
    duplicateStrategy: DuplicateStrategy,
  ): Observable<DataResponse<TransferResult>> {
    return this.upload(`${catalogPath(kind)}/transfer/import`, file, {
      duplicate_strategy: duplicateStrategy,
    });
  }

  exportCSV(
    kind: CatalogKind,
    filters: CatalogFilters = {},
    columns: string[] = [],
  ): Observable<Blob> {
    const params: HttpParams = addFilters(
      query().always('columns', columns.join(',')),
      filters,
    ).build();
    return this.http.get(`${catalogPath(kind)}/transfer/export`, {
      params,
      responseType: 'blob',
      context: noOfflineCache(),
    });
  }
}
