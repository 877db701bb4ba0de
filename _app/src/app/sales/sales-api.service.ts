import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, catchError, forkJoin, map, of, switchMap, throwError } from 'rxjs';
import { DataResponse, RecordId } from '../core/api/api-envelopes';
import { API_BASE, query, seg } from '../core/api/api-request';
import { CatalogApiService } from '../core/api/catalog-api.service';
import { CatalogItem, CatalogKind, StockMovementInput } from '../core/api/catalog.models';
import { CustomersApiService } from '../core/api/customers-api.service';
import { decimalValue } from '../shared/format/money';
import {
  INSUFFICIENT_STOCK,
  InsufficientStockError,
  SaleCustomerRef,
  SaleDocument,
  SaleInput,
  SaleLine,
  SalesListFilters,
  SalesListResponse,
  SmartCompleteResult,
  StockCheck,
  StockMovementResult,
  isManualLine,
} from './sales.models';

export const salesBasePath = `${API_BASE}/sales`;

type StockLine = Pick<SaleLine, 'catalogItemId' | 'catalogKind' | 'quantity'>;

/** Lines that hold stock: catalog products (manual lines have none to check or move). */
const stockLines = <T extends StockLine>(lines: readonly T[] | undefined): T[] =>
  (lines ?? []).filter((line) => line.catalogKind === 'product' && !isManualLine(line));

/** The quantity each item needs over all its lines, in the order of its first line. */
function requiredPerItem(lines: readonly StockLine[]): (StockLine & { required: number })[] {
  const items = new Map<string, StockLine & { required: number }>();
  for (const line of lines) {
    const key = `${line.catalogKind}:${line.catalogItemId}`;
    const item = items.get(key) ?? { ...line, required: 0 };
    item.required += decimalValue(line.quantity);
    items.set(key, item);
  }
  return [...items.values()];
}

/** The application's client of sales documents, with the composer's searches and completion. */
@Injectable({ providedIn: 'root' })
export class SalesApiService {
  private readonly http = inject(HttpClient);
  private readonly customers = inject(CustomersApiService);
  private readonly catalog = inject(CatalogApiService);

  list(filters: SalesListFilters = {}, page = 1, limit = 20): Observable<SalesListResponse> {
    const params = query()
      .always('page', page)
      .always('limit', limit)
      .given('search', filters.search)
      .given('status', filters.status)
      .given('kind', filters.kind)
      .given('customer_id', filters.customerId)
      .given('date_from', filters.dateFrom)
      .given('date_to', filters.dateTo)
      .given('sort', filters.sort)
      .build();
    return this.http.get<SalesListResponse>(salesBasePath, { params });
  }

  get(id: RecordId): Observable<DataResponse<SaleDocument>> {
    return this.http.get<DataResponse<SaleDocument>>(`${salesBasePath}/${seg(id)}`);
  }

  /** With a key, a repeated create (a retry, a replay) answers the document already made. */
  create(input: SaleInput, idempotencyKey?: string): Observable<DataResponse<SaleDocument>> {
    const headers: Record<string, string> = idempotencyKey
      ? { 'Idempotency-Key': idempotencyKey }
      : {};
    return this.http.post<DataResponse<SaleDocument>>(salesBasePath, input, { headers });
  }

  update(id: RecordId, input: SaleInput): Observable<DataResponse<SaleDocument>> {
    return this.http.put<DataResponse<SaleDocument>>(`${salesBasePath}/${seg(id)}`, input);
  }

  setStatus(id: RecordId, status: string): Observable<DataResponse<SaleDocument>> {
    return this.http.patch<DataResponse<SaleDocument>>(`${salesBasePath}/${seg(id)}/status`, {
      status,
    });
  }

  complete(id: RecordId): Observable<unknown> {
    return this.http.post(`${salesBasePath}/${seg(id)}/complete`, {});
  }

  searchCustomers(text: string, limit = 10): Observable<SaleCustomerRef[]> {
    const search = text.trim();
    if (!search) return of([]);
    return this.customers.list(1, limit, search, 'active').pipe(
      map((answer) =>
        (answer?.data ?? []).map((c) => ({
          id: c.id as RecordId,
          name: c.display_name || c.trade_name || c.legal_name || '',
        })),
      ),
    );
  }

  searchItems(text: string, kind: CatalogKind = 'product', limit = 10): Observable<CatalogItem[]> {
    const search = text.trim();
    if (!search) return of([]);
    return this.catalog
      .list(kind, 1, limit, { search, status: 'active', lowStock: false })
      .pipe(map((answer) => answer?.data ?? []));
  }

  /**
   * One check per item, in the order of its first line: lines of the same item are summed and the
   * item is read once. An item that cannot be read counts as 0 available.
   */
  validateStock(lines: readonly StockLine[]): Observable<StockCheck[]> {
    if (!lines.length) return of([]);
    return forkJoin(
      requiredPerItem(lines).map((item) =>
        this.catalog.get(item.catalogKind as CatalogKind, item.catalogItemId).pipe(
          map((answer) => decimalValue(answer?.data?.stock_quantity)),
          catchError(() => of(0)),
          map((available): StockCheck => ({
            catalogItemId: item.catalogItemId,
            available,
            required: item.required,
            ok: available >= item.required,
          })),
        ),
      ),
    );
  }

  /** One stock exit per product line, in parallel; a failed one is reported and the rest go on. */
  createStockMovements(
    document: SaleDocument,
    warehouseId?: number | null,
  ): Observable<StockMovementResult[]> {
    const lines = stockLines(document.lines);
    if (!lines.length) return of([]);
    return forkJoin(
      lines.map((line) => {
        const movement: StockMovementInput = {
          movement_type: 'out',
          quantity: line.quantity,
          reason: `Venda ${document.number}`,
          note: `Item: ${line.name} (Qtd: ${line.quantity} ${line.unit})`,
        };
        if (warehouseId !== null && warehouseId !== undefined) movement.warehouse_id = warehouseId;
        return this.catalog.moveStock(line.catalogItemId, movement).pipe(
          map(() => ({ catalogItemId: line.catalogItemId, movementId: Date.now(), error: false })),
          catchError(() => of({ catalogItemId: line.catalogItemId, movementId: 0, error: true })),
        );
      }),
    );
  }

  /**
   * Completes a sale: reads it, checks the stock of its product lines, marks it completed and only
   * then takes the stock out, so a failed status change moves nothing and a retry never takes the
   * stock out twice.
   */
  smartComplete(id: RecordId, warehouseId?: number | null): Observable<SmartCompleteResult> {
    return this.get(id).pipe(
      switchMap(({ data: document }) => {
        if (document.status === 'completed') return of({ data: document, stockMovements: [] });
        return this.validateStock(stockLines(document.lines)).pipe(
          switchMap((validation) => {
            if (validation.some((check) => !check.ok)) {
              const refusal: InsufficientStockError = {
                type: INSUFFICIENT_STOCK,
                validation,
                document,
              };
              return throwError(() => refusal);
            }
            return this.setStatus(id, 'completed');
          }),
          switchMap(({ data }) =>
            this.createStockMovements(document, warehouseId).pipe(
              map((stockMovements) => ({ data, stockMovements })),
            ),
          ),
        );
      }),
    );
  }
}
