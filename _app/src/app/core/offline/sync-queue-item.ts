// The change queue's items, how they are read back from storage, and the texts derived from them.
import { ApiErrorReading, readApiError } from '../api/api-error';

export const SYNC_QUEUE_STORAGE_KEY = 'quorvanta_sync_queue';

export interface SyncQueueItem {
  id: string;
  resource: string;
  method: string;
  url?: string;
  recordId?: string | number;
  organizationId?: string;
  /** Who queued it (see offline-owner.ts); it is sent only while that user is signed in. */
  ownerId?: string;
  label: string;
  body?: unknown;
  createdAt: number;
  attempts: number;
  lastError?: string;
}

export type NewSyncQueueItem = Omit<SyncQueueItem, 'id' | 'createdAt' | 'attempts' | 'ownerId'>;

export type SyncState = 'offline' | 'syncing' | 'failed' | 'pending' | 'synced';

export interface SyncModuleGroup {
  resource: string;
  label: string;
  items: SyncQueueItem[];
  pendingCount: number;
  failedCount: number;
  hasFailure: boolean;
}

export interface SyncModuleStatus {
  status: SyncState;
  pendingCount: number;
  failedCount: number;
  hasFailure: boolean;
  errors: string[];
}

export interface SyncResult {
  sent: number;
  failed: number;
}

export const syncResourceLabels: Readonly<Record<string, string>> = {
  storage: 'Armazenamento & Arquivos',
  settings: 'Configurações do Sistema',
  organization: 'Organizações & Unidades',
  members: 'Membros & Equipe',
  customers: 'Clientes & CRM',
  'customer-types': 'Categorias de Clientes',
  tags: 'Tags & Etiquetas',
  platform: 'Plataforma & Painel Admin',
  modules: 'Módulos Operacionais',
  audit: 'Auditoria & Logs',
};

export function resourceLabel(resource: string): string {
  return Object.hasOwn(syncResourceLabels, resource) ? syncResourceLabels[resource] : resource;
}

export const isFailedItem = (item: SyncQueueItem) => item.attempts > 0 || !!item.lastError;

/**
 * Reads the stored queue. Anything but a JSON array is the empty queue; entries that are not
 * queue items are dropped one by one, so a damaged entry never costs the others.
 */
export function parseStoredQueue(text: string | null): SyncQueueItem[] {
  if (!text) return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  return parsed.flatMap((entry): SyncQueueItem[] => {
    if (typeof entry !== 'object' || entry === null) return [];
    const item = entry as Record<string, unknown>;
    if (
      typeof item['id'] !== 'string' ||
      typeof item['resource'] !== 'string' ||
      typeof item['method'] !== 'string'
    ) {
      return [];
    }
    const attempts = Number(item['attempts']);
    const createdAt = Number(item['createdAt']);
    return [
      {
        ...(item as unknown as SyncQueueItem),
        label: typeof item['label'] === 'string' ? item['label'] : resourceLabel(item['resource']),
        attempts: Number.isFinite(attempts) && attempts > 0 ? attempts : 0,
        createdAt: Number.isFinite(createdAt) ? createdAt : 0,
      },
    ];
  });
}

export function newQueueItemId(now: number): string {
  return `queue_${now}_${Math.random().toString(36).slice(2, 7)}`;
}

export function resolveQueueItemUrl(item: SyncQueueItem): string | undefined {
  if (item.url) return item.url;
  const method = item.method.toUpperCase();
  if (
    item.resource === 'storage' &&
    method === 'DELETE' &&
    item.recordId != null &&
    item.recordId !== ''
  ) {
    return `/api/v1/storage/files/${encodeURIComponent(String(item.recordId))}`;
  }
  if (item.resource === 'settings' && method === 'PUT')
    return '/api/v1/settings/organization/profile';
  return undefined;
}

export function getErrorMessage(error: unknown): string {
  // A bare thrown text is no answer of the server's.
  const reading: ApiErrorReading = typeof error === 'string' ? {} : readApiError(error);
  const text = reading.body ?? reading.error ?? reading.message ?? reading.own ?? reading.summary;
  if (text) return text;
  if (reading.status !== undefined)
    return `Falha de comunicação com o servidor (${reading.status})`;
  return 'Não foi possível sincronizar esta alteração';
}

const errorRules: readonly [readonly string[], string][] = [
  [['network', 'conexão', 'offline', 'failed to fetch'], 'Erro de conexão com o servidor'],
  [['already exists', 'in use', 'duplicate', 'duplicado'], 'Registro já existente ou em uso'],
  [['not found', 'não encontrado'], 'Registro não encontrado no servidor'],
  [['required', 'obrigatório', 'ausente'], 'Campo obrigatório ausente'],
  [['validation', 'validação'], 'Erro de validação dos dados'],
  [['sem permissão', 'forbidden', '403'], 'Você não tem permissão para esta ação'],
  [['expired token', 'unauthorized', '401'], 'Sua sessão expirou; autentique-se novamente'],
];

export function translateSyncError(text: string | null | undefined): string {
  if (!text) return '';
  const lower = text.toLowerCase();
  return errorRules.find(([words]) => words.some((w) => lower.includes(w)))?.[1] ?? text;
}

export function syncStateOf(
  online: boolean,
  syncing: boolean,
  items: readonly SyncQueueItem[],
): SyncState {
  if (!online) return 'offline';
  if (syncing) return 'syncing';
  if (items.some(isFailedItem)) return 'failed';
  if (items.length) return 'pending';
  return 'synced';
}

export function statusLabelOf(state: SyncState, pending: number): string {
  switch (state) {
    case 'offline':
      return 'Modo Offline';
    case 'syncing':
      return 'Sincronizando…';
    case 'failed':
      return 'Atenção necessária';
    case 'pending':
      return `${pending} alteração(ões) pendente(s)`;
    default:
      return 'Tudo atualizado';
  }
}

export function statusDescriptionOf(
  online: boolean,
  syncing: boolean,
  pending: number,
  failed: number,
): string {
  if (online) {
    if (syncing) return 'Sincronizando alterações com o servidor…';
    if (failed > 0) return `${failed} falha(s) precisam de atenção.`;
    if (pending > 0) return `${pending} alteração(ões) na fila de envio.`;
    return 'Seus dados estão sincronizados.';
  }
  return pending > 0
    ? `${pending} alteração(ões) aguardando conexão.`
    : 'Trabalhando localmente · Privacidade garantida';
}

export function groupByResource(items: readonly SyncQueueItem[]): SyncModuleGroup[] {
  const groups = new Map<string, SyncQueueItem[]>();
  for (const item of items) {
    const group = groups.get(item.resource);
    if (group) group.push(item);
    else groups.set(item.resource, [item]);
  }
  return [...groups].map(([resource, members]) => {
    const failedCount = members.filter(isFailedItem).length;
    return {
      resource,
      label: resourceLabel(resource),
      items: members,
      pendingCount: members.length,
      failedCount,
      hasFailure: failedCount > 0,
    };
  });
}

/**
 * The queue after a pass: sent items leave, failed ones take their updated copy; items added,
 * discarded or cleared meanwhile keep what happened to them.
 */
export function mergePassResult(
  current: readonly SyncQueueItem[],
  sent: ReadonlySet<string>,
  failed: ReadonlyMap<string, SyncQueueItem>,
): SyncQueueItem[] {
  return current.filter((item) => !sent.has(item.id)).map((item) => failed.get(item.id) ?? item);
}
