// Opening the offline database and running transactions on it as promises.
import {
  OFFLINE_DB_NAME,
  OFFLINE_DB_VERSION,
  OFFLINE_STORES,
  OfflineStoreName,
} from './offline-models';

export const INDEXEDDB_UNAVAILABLE = 'IndexedDB indisponível';

function factory(): IDBFactory | undefined {
  return typeof window !== 'undefined' && typeof indexedDB !== 'undefined' ? indexedDB : undefined;
}

export function isOfflineStoreAvailable(): boolean {
  return factory() !== undefined;
}

/** A database of the page: its name, version and the stores an upgrade creates when missing. */
export interface DatabaseLayout<S extends string = string> {
  name: string;
  version: number;
  stores: readonly { name: S; keyPath: string; autoIncrement: boolean }[];
}

export const OFFLINE_DATABASE: DatabaseLayout<OfflineStoreName> = {
  name: OFFLINE_DB_NAME,
  version: OFFLINE_DB_VERSION,
  stores: OFFLINE_STORES,
};

export function openDatabase(layout: DatabaseLayout): Promise<IDBDatabase> {
  const idb = factory();
  if (!idb) return Promise.reject(new Error(INDEXEDDB_UNAVAILABLE));
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = idb.open(layout.name, layout.version);
    } catch (error) {
      reject(error);
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      for (const { name, keyPath, autoIncrement } of layout.stores) {
        if (!db.objectStoreNames.contains(name))
          db.createObjectStore(name, { keyPath, autoIncrement });
      }
    };
    request.onsuccess = () => {
      const db = request.result;
      // Let another tab upgrade the schema instead of blocking it.
      db.onversionchange = () => db.close();
      resolve(db);
    };
    request.onerror = () => reject(request.error ?? new Error(INDEXEDDB_UNAVAILABLE));
  });
}

export function openOfflineDatabase(): Promise<IDBDatabase> {
  return openDatabase(OFFLINE_DATABASE);
}

// One connection per database serves every operation of the page: opening one costs far more
// than a transaction. It is dropped when the browser closes it or another tab upgrades the schema.
const shared = new Map<string, { factory: IDBFactory; db: Promise<IDBDatabase> }>();

function sharedDatabase(layout: DatabaseLayout): Promise<IDBDatabase> {
  const idb = factory();
  if (!idb) return Promise.reject(new Error(INDEXEDDB_UNAVAILABLE));
  const open = shared.get(layout.name);
  if (open?.factory === idb) return open.db;
  const entry = { factory: idb, db: openDatabase(layout) };
  const forget = () => {
    if (shared.get(layout.name) === entry) shared.delete(layout.name);
  };
  shared.set(layout.name, entry);
  entry.db.then((db) => {
    db.onclose = forget;
    db.onversionchange = () => {
      forget();
      db.close();
    };
  }, forget);
  return entry.db;
}

/** Runs `work` on the page's open connection to the database (the offline one by default). */
export async function withDatabase<T>(
  work: (db: IDBDatabase) => Promise<T>,
  layout: DatabaseLayout = OFFLINE_DATABASE,
): Promise<T> {
  return work(await sharedDatabase(layout));
}

export interface TransactionFailureTexts {
  error?: string;
  abort?: string;
}

/**
 * One transaction over `stores`. `body` issues its requests synchronously and returns a reader of
 * the result; the promise settles when the transaction commits, so write errors that only surface
 * at commit (a full quota) reject it too.
 */
export function transact<T, S extends string = OfflineStoreName>(
  db: IDBDatabase,
  stores: S | S[],
  mode: IDBTransactionMode,
  body: (tx: IDBTransaction) => () => T,
  texts: TransactionFailureTexts = {},
): Promise<T> {
  return new Promise((resolve, reject) => {
    let tx: IDBTransaction;
    let read: () => T;
    try {
      tx = db.transaction(stores, mode);
      read = body(tx);
    } catch (error) {
      reject(error);
      return;
    }
    tx.oncomplete = () => resolve(read());
    tx.onerror = () => reject(tx.error ?? new Error(texts.error ?? 'IndexedDB transaction failed'));
    tx.onabort = () =>
      reject(tx.error ?? new Error(texts.abort ?? 'IndexedDB transaction aborted'));
  });
}

/** Opens the database, runs one request on one store and answers its result. */
export function runStoreRequest<T>(
  storeName: OfflineStoreName,
  mode: IDBTransactionMode,
  issue: (store: IDBObjectStore) => IDBRequest<T>,
): Promise<T> {
  return withDatabase((db) =>
    transact(db, storeName, mode, (tx) => {
      const request = issue(tx.objectStore(storeName));
      return () => request.result;
    }),
  );
}
