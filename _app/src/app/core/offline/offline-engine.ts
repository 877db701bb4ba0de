// The page's offline store: sealed records, queued sales, cached API answers and the offline
// session, all filed under the signed-in user (see offline-owner.ts).
import {
  getOrCreateOfflineKey,
  openerWith,
  requestOfflineKey,
  seal,
  sealerIn,
  sealIn,
  unseal,
} from './offline-crypto';
import {
  isOfflineStoreAvailable,
  openOfflineDatabase,
  runStoreRequest,
  transact,
  withDatabase,
} from './offline-database';
import {
  ANONYMOUS_OWNER,
  OFFLINE_STORES,
  OfflineCacheEntry,
  OfflineQueueItem,
  OfflineRecord,
  OfflineSession,
  OfflineStoreName,
  retentionFor,
  SESSION_LIFETIME_MS,
  SESSION_RECORD_KEY,
  STORE_CRYPTO,
  STORE_HTTP_CACHE,
  STORE_QUEUE,
  STORE_RECORDS,
  STORE_SESSION,
} from './offline-models';
import { batched } from './offline-batch';
import { getOfflineOwner } from './offline-owner';
import { sameOrganization } from './same-organization';

const WIPE_FAILED = 'Não foi possível limpar os dados offline.';
const WIPE_ABORTED = 'A limpeza dos dados offline foi interrompida.';

function deleteKeys(db: IDBDatabase, store: OfflineStoreName, keys: IDBValidKey[]): Promise<void> {
  if (!keys.length) return Promise.resolve();
  return transact(db, store, 'readwrite', (tx) => {
    const target = tx.objectStore(store);
    for (const key of keys) target.delete(key);
    return () => undefined;
  });
}

/** All rows of a store and the key that opens them, read in one transaction. */
function readAllWithKey<T>(
  db: IDBDatabase,
  store: OfflineStoreName,
): Promise<{ rows: T[]; key?: CryptoKey }> {
  return transact(db, [store, STORE_CRYPTO], 'readonly', (tx) => {
    const request = tx.objectStore(store).getAll();
    const key = requestOfflineKey(tx);
    return () => ({ rows: request.result as T[], key: key() });
  });
}

function putOne(db: IDBDatabase, store: OfflineStoreName, value: unknown): Promise<IDBValidKey> {
  return transact(db, store, 'readwrite', (tx) => {
    const request = tx.objectStore(store).put(value);
    return () => request.result;
  });
}

/**
 * Opens each kept row's sealed field. A row that cannot be opened (sealed under a key that is
 * gone, or damaged) is left out and deleted, so one bad row never hides the others.
 */
async function openRows<T>(
  db: IDBDatabase,
  store: OfflineStoreName,
  rows: T[],
  key: CryptoKey | undefined,
  field: keyof T & string,
  keyOf: (row: T) => IDBValidKey,
  expired: (row: T) => boolean = () => false,
): Promise<T[]> {
  const open = openerWith(key);
  const doomed: IDBValidKey[] = [];
  const opened: T[] = [];
  for (const row of rows) {
    if (expired(row)) {
      doomed.push(keyOf(row));
      continue;
    }
    try {
      opened.push({ ...row, [field]: await open(row[field]) });
    } catch {
      doomed.push(keyOf(row));
    }
  }
  // Clean-up is best effort: the listing stands even when the delete fails.
  await deleteKeys(db, store, doomed).catch(() => undefined);
  return opened;
}

// ---- records ------------------------------------------------------------------------------

export function putRecord<T>(record: OfflineRecord<T>): Promise<void> {
  return withDatabase(async (db) => {
    const expiresAt =
      record.expiresAt ??
      Date.now() +
        retentionFor(
          (record.data as { data_classification?: unknown } | null)?.data_classification,
        );
    const data = await sealIn(db, record.data);
    await putOne(db, STORE_RECORDS, { ...record, expiresAt, data });
  });
}

export async function deleteRecord(key: string): Promise<void> {
  await runStoreRequest(STORE_RECORDS, 'readwrite', (store) => store.delete(key));
}

export function listRecords<T = unknown>(
  organizationId: string | number,
  ownerId: string,
  resource: string,
): Promise<OfflineRecord<T>[]> {
  return withDatabase(async (db) => {
    const now = Date.now();
    const { rows, key } = await readAllWithKey<OfflineRecord<T>>(db, STORE_RECORDS);
    const mine = rows.filter(
      (r) =>
        sameOrganization(r.organizationId, organizationId) &&
        r.ownerId === ownerId &&
        r.resource === resource,
    );
    return openRows(
      db,
      STORE_RECORDS,
      mine,
      key,
      'data',
      (r) => r.key,
      (r) => r.expiresAt != null && r.expiresAt <= now,
    );
  });
}

// ---- queue --------------------------------------------------------------------------------

export function addQueueItem<T>(item: Omit<OfflineQueueItem<T>, 'id'>): Promise<number> {
  return withDatabase(async (db) => {
    const { id: _drop, ...rest } = item as OfflineQueueItem<T>;
    const body = await sealIn(db, rest.body);
    return transact(db, STORE_QUEUE, 'readwrite', (tx) => {
      const request = tx.objectStore(STORE_QUEUE).add({ ...rest, body });
      return () => request.result as number;
    });
  });
}

export function putQueueItem<T>(item: OfflineQueueItem<T>): Promise<void> {
  return withDatabase(async (db) => {
    const body = await sealIn(db, item.body);
    await putOne(db, STORE_QUEUE, { ...item, body });
  });
}

export async function deleteQueueItem(id: number): Promise<void> {
  await runStoreRequest(STORE_QUEUE, 'readwrite', (store) => store.delete(id));
}

export function listQueueItems<T = unknown>(
  organizationId: string | number,
  ownerId: string,
): Promise<OfflineQueueItem<T>[]> {
  return withDatabase(async (db) => {
    const { rows, key } = await readAllWithKey<OfflineQueueItem<T>>(db, STORE_QUEUE);
    const mine = rows.filter(
      (item) => sameOrganization(item.organizationId, organizationId) && item.ownerId === ownerId,
    );
    return openRows(db, STORE_QUEUE, mine, key, 'body', (item) => item.id as number);
  });
}

// ---- cached answers -----------------------------------------------------------------------

// A burst of answers (a page of lists, a warm-up) is sealed under one key look-up and written in
// one transaction; each caller still hears of its own entry only once it is committed.
const putCachedBatch = batched<OfflineCacheEntry<unknown>, void>((entries) =>
  withDatabase(async (db) => {
    const seal = await sealerIn(db);
    const sealed = await Promise.allSettled(entries.map((entry) => seal(entry.data)));
    const results: PromiseSettledResult<void>[] = sealed.map((result) =>
      result.status === 'fulfilled' ? { status: 'fulfilled', value: undefined } : result,
    );
    await transact(db, STORE_HTTP_CACHE, 'readwrite', (tx) => {
      const target = tx.objectStore(STORE_HTTP_CACHE);
      sealed.forEach((result, i) => {
        if (result.status !== 'fulfilled') return;
        try {
          target.put({ ...entries[i], data: result.value });
        } catch (reason) {
          results[i] = { status: 'rejected', reason };
        }
      });
      return () => undefined;
    });
    return results;
  }),
);

const getCachedBatch = batched<string, OfflineCacheEntry<unknown> | undefined>((keys) =>
  withDatabase(async (db) => {
    const { entries, sealKey } = await transact(
      db,
      [STORE_HTTP_CACHE, STORE_CRYPTO],
      'readonly',
      (tx) => {
        const store = tx.objectStore(STORE_HTTP_CACHE);
        const requests = keys.map((key) => store.get(key));
        const readKey = requestOfflineKey(tx);
        return () => ({
          entries: requests.map((r) => r.result as OfflineCacheEntry<unknown> | undefined),
          sealKey: readKey(),
        });
      },
    );
    const found = entries.filter((e): e is OfflineCacheEntry<unknown> => e !== undefined);
    const opened = await openRows(db, STORE_HTTP_CACHE, found, sealKey, 'data', (e) => e.key);
    const byKey = new Map(opened.map((entry) => [entry.key, entry]));
    return keys.map((key) => ({ status: 'fulfilled', value: byKey.get(key) }));
  }),
);

export function putCachedResponse<T>(entry: OfflineCacheEntry<T>): Promise<void> {
  return putCachedBatch(entry);
}

export function getCachedResponse<T = unknown>(
  key: string,
): Promise<OfflineCacheEntry<T> | undefined> {
  return getCachedBatch(key) as Promise<OfflineCacheEntry<T> | undefined>;
}

// Sealing and storing an answer costs the page's main thread, and a search typed key by key
// brings an answer per key. Answers are held until none has come for a moment (a newer answer to
// the same request replaces the held one), then stored together and the session touched once.
const HOLD_QUIET_MS = 300;
const HOLD_AT_MOST_MS = 2000;
const heldAnswers = new Map<string, OfflineCacheEntry<unknown>>();
let holdTimer: ReturnType<typeof setTimeout> | null = null;
let holdingSince = 0;

/** Keeps a copy of an answer in the background; failures to store it are never reported. */
export function keepCachedResponse<T>(entry: OfflineCacheEntry<T>): void {
  const now = Date.now();
  if (holdTimer === null) holdingSince = now;
  else clearTimeout(holdTimer);
  heldAnswers.set(entry.key, entry);
  const wait = Math.min(HOLD_QUIET_MS, holdingSince + HOLD_AT_MOST_MS - now);
  holdTimer = setTimeout(() => void storeHeldAnswers(), Math.max(0, wait));
}

/** Stores the answers held now; resolves once they are stored (or failed to be). */
export async function storeHeldAnswers(): Promise<void> {
  const entries = [...heldAnswers.values()];
  dropHeldAnswers();
  if (!entries.length) return;
  const stored = await Promise.allSettled(entries.map((entry) => putCachedResponse(entry)));
  const owner = getOfflineOwner();
  if (stored.some((result, i) => result.status === 'fulfilled' && entries[i].ownerId === owner))
    await touchSession().catch(() => undefined);
}

function dropHeldAnswers(): void {
  if (holdTimer !== null) clearTimeout(holdTimer);
  holdTimer = null;
  heldAnswers.clear();
}

// ---- wipes --------------------------------------------------------------------------------

function clearStores(stores: OfflineStoreName[]): Promise<void> {
  if (!isOfflineStoreAvailable()) return Promise.resolve();
  return withDatabase((db) =>
    transact(
      db,
      stores,
      'readwrite',
      (tx) => {
        for (const store of stores) tx.objectStore(store).clear();
        return () => undefined;
      },
      { error: WIPE_FAILED, abort: WIPE_ABORTED },
    ),
  );
}

/** Empties all five stores, the key included: everything later is sealed under a new key. */
export function wipeAll(): Promise<void> {
  dropHeldAnswers();
  return clearStores(OFFLINE_STORES.map((s) => s.name));
}

/**
 * Drops the cached answers and the offline session only. Unsent queued sales, drafts and the key
 * stay: they are filed by owner and expire on their own, and dropping them would lose sales.
 */
export function wipeOfflineSession(): Promise<void> {
  dropHeldAnswers();
  return clearStores([STORE_HTTP_CACHE, STORE_SESSION]);
}

// ---- offline session ----------------------------------------------------------------------

export async function touchSession(): Promise<void> {
  const ownerId = getOfflineOwner();
  if (ownerId === ANONYMOUS_OWNER) return;
  const now = Date.now();
  const session: OfflineSession = {
    key: SESSION_RECORD_KEY,
    ownerId,
    createdAt: now,
    updatedAt: now,
    expiresAt: now + SESSION_LIFETIME_MS,
  };
  await runStoreRequest(STORE_SESSION, 'readwrite', (store) => store.put(session));
}

/** Whether cached answers may be served; an expired, missing or foreign session drops them. */
export async function sessionValid(): Promise<boolean> {
  // Answers just held were had online: they renew the session as they would have once stored.
  if (heldAnswers.size) await storeHeldAnswers();
  const session = await runStoreRequest<OfflineSession | undefined>(
    STORE_SESSION,
    'readonly',
    (store) => store.get(SESSION_RECORD_KEY),
  ).catch(() => undefined);
  if (session && session.ownerId === getOfflineOwner() && session.expiresAt > Date.now())
    return true;
  await wipeOfflineSession().catch(() => undefined);
  return false;
}

export { getOfflineOwner, setOfflineUser } from './offline-owner';
export { isOfflineStoreAvailable, openOfflineDatabase, runStoreRequest } from './offline-database';
export { getOrCreateOfflineKey, newIdempotencyKey, seal, unseal } from './offline-crypto';

/** The engine's functions as one object, for callers that take it as a dependency. */
export const OfflineEngine = {
  isOfflineStoreAvailable,
  openOfflineDatabase,
  runStoreRequest,
  getOrCreateOfflineKey,
  seal,
  unseal,
  putRecord,
  deleteRecord,
  listRecords,
  addQueueItem,
  listQueueItems,
  deleteQueueItem,
  putQueueItem,
  putCachedResponse,
  getCachedResponse,
  wipeAll,
  wipeOfflineSession,
  getOfflineOwner,
  touchSession,
  sessionValid,
} as const;
