// What this device keeps in the page's own storage, measured for the offline pane.
import { formatBytes } from './storage-format';

export type InventoryName = 'localStorage' | 'sessionStorage' | 'cacheAPI' | 'indexedDB';

export interface InventoryEntry {
  name: InventoryName;
  label: string;
  description: string;
  bytes: number;
  formattedSize: string;
  itemCount?: number;
  icon: string;
}

export interface OfflineInfo {
  entries: InventoryEntry[];
  totalBytes: number;
  formattedTotal: string;
  syncQueueBytes: number;
  formattedSyncQueue: string;
  pendingActions: number;
  loading: boolean;
}

export const emptyOfflineInfo: OfflineInfo = {
  entries: [],
  totalBytes: 0,
  formattedTotal: '0 B',
  syncQueueBytes: 0,
  formattedSyncQueue: '0 B',
  pendingActions: 0,
  loading: true,
};

const entryTexts: Record<InventoryName, Pick<InventoryEntry, 'label' | 'description' | 'icon'>> = {
  localStorage: {
    label: 'Dados Locais (localStorage)',
    description:
      'Preferências, sessão salva, fila de sincronização offline e configurações do app.',
    icon: 'database',
  },
  sessionStorage: {
    label: 'Dados de Sessão (sessionStorage)',
    description: 'Dados temporários da aba atual, liberados ao fechar o navegador.',
    icon: 'clock',
  },
  cacheAPI: {
    label: 'Cache de Rede (Service Worker)',
    description: 'Recursos do app em cache para funcionamento offline: scripts, estilos e imagens.',
    icon: 'wifi-off',
  },
  indexedDB: {
    label: 'IndexedDB',
    description: 'Banco de dados estruturado no browser, usado por módulos offline do app.',
    icon: 'layers',
  },
};

/** The browser facilities the measure reads; a missing one adds no entry. */
export interface InventorySources {
  local?: () => Storage | null | undefined;
  session?: () => Storage | null | undefined;
  caches?: () => CacheStorage | null | undefined;
  estimate?: () => Promise<StorageEstimate> | undefined;
  queueText: () => string | null;
  pendingCount: number;
}

/** Keys and values count two bytes a character, as the browser keeps them. */
export function measureStorage(storage: Storage): { bytes: number; count: number } {
  let bytes = 0;
  let count = 0;
  for (let i = 0; i < storage.length; i++) {
    const key = storage.key(i);
    if (key === null) continue;
    bytes += (key.length + (storage.getItem(key)?.length ?? 0)) * 2;
    count++;
  }
  return { bytes, count };
}

async function measureCaches(caches: CacheStorage): Promise<{ bytes: number; count: number }> {
  let bytes = 0;
  let count = 0;
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      count++;
      try {
        const response = await cache.match(request);
        bytes += response ? (await response.arrayBuffer()).byteLength : 0;
      } catch {
        // An unreadable body counts 0.
      }
    }
  }
  return { bytes, count };
}

function entry(name: InventoryName, bytes: number, itemCount?: number): InventoryEntry {
  const made: InventoryEntry = {
    name,
    ...entryTexts[name],
    bytes,
    formattedSize: formatBytes(bytes),
  };
  if (itemCount !== undefined) made.itemCount = itemCount;
  return made;
}

/** Each step that fails is skipped without a word; the others still count. */
export async function computeInventory(sources: InventorySources): Promise<OfflineInfo> {
  const entries: InventoryEntry[] = [];
  let known = 0;
  try {
    const local = sources.local?.();
    if (local) {
      const { bytes, count } = measureStorage(local);
      entries.push(entry('localStorage', bytes, count));
      known += bytes;
    }
  } catch {
    /* skipped */
  }
  try {
    const session = sources.session?.();
    if (session) {
      const { bytes, count } = measureStorage(session);
      if (bytes > 0) entries.push(entry('sessionStorage', bytes, count));
      known += bytes;
    }
  } catch {
    /* skipped */
  }
  try {
    const caches = sources.caches?.();
    if (caches) {
      const { bytes, count } = await measureCaches(caches);
      if (count > 0) entries.push(entry('cacheAPI', bytes, count));
      known += bytes;
    }
  } catch {
    /* skipped */
  }
  try {
    const estimate = await sources.estimate?.();
    if (estimate) {
      const rest = Math.max(0, (Number(estimate.usage) || 0) - known);
      if (rest > 0) entries.push(entry('indexedDB', rest));
    }
  } catch {
    /* skipped */
  }
  let queueText: string | null = null;
  try {
    queueText = sources.queueText();
  } catch {
    /* the empty queue's size */
  }
  const syncQueueBytes = (queueText || '[]').length * 2;
  const totalBytes = entries.reduce((sum, e) => sum + e.bytes, 0);
  return {
    entries,
    totalBytes,
    formattedTotal: formatBytes(totalBytes),
    syncQueueBytes,
    formattedSyncQueue: formatBytes(syncQueueBytes),
    pendingActions: sources.pendingCount,
    loading: false,
  };
}

/** An entry's share of the total, as a bar width within 0-100. */
export function shareOf(bytes: number, total: number): number {
  if (!(total > 0) || !(bytes > 0)) return 0;
  return Math.min(100, (bytes / total) * 100);
}
