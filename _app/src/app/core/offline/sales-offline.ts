// The sales composer's part of the offline store: its drafts and queued sales. Kept apart from the
// engine so that it loads with the sales area, not with the first page.
import { newIdempotencyKey, sealIn } from './offline-crypto';
import { transact, withDatabase } from './offline-database';
import { deleteRecord, listQueueItems, listRecords, putRecord } from './offline-engine';
import {
  OfflineQueueItem,
  SALES_DRAFTS_RESOURCE,
  SALES_RESOURCE,
  SalesDraft,
  STORE_QUEUE,
  STORE_RECORDS,
} from './offline-models';
import { getOfflineOwner } from './offline-owner';
import { sameOrganization } from './same-organization';
import { draftRecordKey, normalizeSalesDraft, toQueuedSalePayload } from './sales-draft';

const QUEUED_SALE_LABEL = 'Rascunho de operação comercial';

export async function saveDraft(organizationId: string | number, operation: object): Promise<void> {
  const draft = normalizeSalesDraft(operation);
  const ownerId = getOfflineOwner();
  await putRecord<SalesDraft>({
    key: draftRecordKey(organizationId, ownerId, draft.id),
    organizationId,
    ownerId,
    resource: SALES_DRAFTS_RESOURCE,
    id: draft.id,
    data: draft,
    updatedAt: draft.updatedAt,
  });
}

export async function listDrafts(organizationId: string | number): Promise<SalesDraft[]> {
  const records = await listRecords<SalesDraft>(
    organizationId,
    getOfflineOwner(),
    SALES_DRAFTS_RESOURCE,
  );
  return records.map((r) => r.data).sort((a, b) => b.updatedAt - a.updatedAt);
}

export function deleteDraft(organizationId: string | number, draftId: string): Promise<void> {
  return deleteRecord(draftRecordKey(organizationId, getOfflineOwner(), draftId));
}

const isQueuedSale = (item: OfflineQueueItem) =>
  item.resource === SALES_RESOURCE && item.method === 'POST';

/** What the caller gives for a queued sale: the body to send and the key it already uses. */
export interface QueueDraftOptions {
  body?: unknown;
  idempotencyKey?: string;
}

/**
 * Queues the draft's sale (any draft with a line), or resets the one already queued for it
 * (attempts 0, no error, unblocked) keeping its id and idempotency key, so a re-sent sale is never
 * created twice. A caller's body replaces the draft's own payload and a caller's key is the one
 * sent. The look-up and the write share one transaction, so two calls cannot queue a draft twice.
 */
export function queueDraft(
  organizationId: string | number,
  draft: SalesDraft,
  options: QueueDraftOptions = {},
): Promise<OfflineQueueItem | undefined> {
  const own = toQueuedSalePayload(draft);
  if (!own) return Promise.resolve(undefined);
  const payload = options.body ?? own;
  const ownerId = getOfflineOwner();
  return withDatabase(async (db) => {
    const body = await sealIn(db, payload);
    return transact(db, STORE_QUEUE, 'readwrite', (tx) => {
      const store = tx.objectStore(STORE_QUEUE);
      let result: OfflineQueueItem | undefined;
      const all = store.getAll();
      all.onsuccess = () => {
        const existing = (all.result as OfflineQueueItem[]).find(
          (item) =>
            sameOrganization(item.organizationId, organizationId) &&
            item.ownerId === ownerId &&
            isQueuedSale(item) &&
            item.localID === draft.id,
        );
        if (existing) {
          const { lastError: _cleared, ...kept } = existing;
          result = { ...kept, body: payload, attempts: 0, blocked: false };
          if (options.idempotencyKey) result.idempotencyKey = options.idempotencyKey;
          store.put({ ...result, body });
          return;
        }
        const fresh: OfflineQueueItem = {
          organizationId,
          ownerId,
          resource: SALES_RESOURCE,
          method: 'POST',
          url: '/api/v1/sales',
          body: payload,
          localID: draft.id,
          label: QUEUED_SALE_LABEL,
          idempotencyKey: options.idempotencyKey ?? newIdempotencyKey(),
          createdAt: Date.now(),
          attempts: 0,
        };
        const added = store.add({ ...fresh, body });
        added.onsuccess = () => (result = { ...fresh, id: added.result as number });
      };
      return () => result;
    });
  });
}

export async function listQueuedSales(
  organizationId: string | number,
): Promise<OfflineQueueItem[]> {
  return (await listQueueItems(organizationId, getOfflineOwner())).filter(isQueuedSale);
}

/** Removes a replayed sale and its draft together. */
export function finishQueued(
  organizationId: string | number,
  item: OfflineQueueItem,
): Promise<void> {
  // The item's own user: its answer may come after they signed out.
  const draftKey = item.localID
    ? draftRecordKey(organizationId, item.ownerId ?? getOfflineOwner(), item.localID)
    : undefined;
  return withDatabase((db) =>
    transact(db, [STORE_QUEUE, STORE_RECORDS], 'readwrite', (tx) => {
      if (item.id != null) tx.objectStore(STORE_QUEUE).delete(item.id);
      if (draftKey) tx.objectStore(STORE_RECORDS).delete(draftKey);
      return () => undefined;
    }),
  );
}

export { normalizeSalesDraft, toQueuedSalePayload } from './sales-draft';
