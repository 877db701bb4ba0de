// Which queued changes a tab of this profile has already sent. Local storage reaches other tabs
// late (each keeps its own copy), so a tab that gets the send lock right after another may still
// see an item that was just sent; IndexedDB answers the same to every tab.

const LEDGER_DB = 'quorvanta-sync-ledger';
const LEDGER_STORE = 'sent';
const KEEP_MS = 7 * 86_400_000;

interface LedgerEntry {
  id: string;
  at: number;
}

function openLedger(): Promise<IDBDatabase> | null {
  if (typeof indexedDB === 'undefined') return null;
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(LEDGER_DB, 1);
    request.onupgradeneeded = () =>
      request.result.createObjectStore(LEDGER_STORE, { keyPath: 'id' });
    request.onsuccess = () => {
      const db = request.result;
      db.onversionchange = () => db.close();
      resolve(db);
    };
    request.onerror = () => reject(request.error);
  });
}

async function run<T>(
  mode: IDBTransactionMode,
  body: (store: IDBObjectStore) => () => T,
): Promise<T> {
  const opening = openLedger();
  if (!opening) throw new Error('IndexedDB indisponível');
  const db = await opening;
  try {
    return await new Promise<T>((resolve, reject) => {
      const tx = db.transaction(LEDGER_STORE, mode);
      const read = body(tx.objectStore(LEDGER_STORE));
      tx.oncomplete = () => resolve(read());
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error);
    });
  } finally {
    db.close();
  }
}

/** The ids among `ids` that some tab has sent. Without IndexedDB: none (locks still apply). */
export async function sentAmong(ids: readonly string[]): Promise<Set<string>> {
  if (!ids.length) return new Set();
  try {
    return await run('readonly', (store) => {
      const found = new Set<string>();
      for (const id of ids) {
        const request = store.getKey(id);
        request.onsuccess = () => request.result !== undefined && found.add(id);
      }
      return () => found;
    });
  } catch {
    return new Set();
  }
}

/** Records a sent item; entries older than a week go at the same time. Best effort. */
export async function markSent(id: string, now = Date.now()): Promise<void> {
  try {
    await run('readwrite', (store) => {
      store.put({ id, at: now } satisfies LedgerEntry);
      const all = store.getAll();
      all.onsuccess = () => {
        for (const entry of all.result as LedgerEntry[]) {
          if (entry.at < now - KEEP_MS) store.delete(entry.id);
        }
      };
      return () => undefined;
    });
  } catch {
    // Without the ledger the lock alone keeps tabs apart.
  }
}
