// Which queued changes a tab of this profile has already sent. Local storage reaches other tabs
// late (each keeps its own copy), so a tab that gets the send lock right after another may still
// see an item that was just sent; IndexedDB answers the same to every tab.
import { type DatabaseLayout, transact, withDatabase } from './offline-database';

const LEDGER_STORE = 'sent';
const LEDGER: DatabaseLayout<typeof LEDGER_STORE> = {
  name: 'quorvanta-sync-ledger',
  version: 1,
  stores: [{ name: LEDGER_STORE, keyPath: 'id', autoIncrement: false }],
};
const KEEP_MS = 7 * 86_400_000;

interface LedgerEntry {
  id: string;
  at: number;
}

function run<T>(mode: IDBTransactionMode, body: (store: IDBObjectStore) => () => T): Promise<T> {
  return withDatabase(
    (db) => transact(db, LEDGER_STORE, mode, (tx) => body(tx.objectStore(LEDGER_STORE))),
    LEDGER,
  );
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
