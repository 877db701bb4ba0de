import { SyncQueueItem, isFailedItem } from '../../core/offline/sync-queue-item';

export type RegistrySyncState = 'offline' | 'failed' | 'syncing' | 'pending' | 'online';

export interface RegistrySyncTexts {
  offline: string;
  failed: string;
  /** Left out by pages whose badge has no syncing state: they show the pending text instead. */
  syncing?: string;
  pending: (count: number) => string;
  online: string;
}

export interface RegistrySyncBadge {
  state: RegistrySyncState;
  label: string;
  count: number;
  offline: boolean;
  pending: boolean;
  failed: boolean;
}

/** The state of a list's badge over its queued changes (`getModuleItems` of the change queue). */
export function registrySyncState(
  online: boolean,
  syncing: boolean,
  items: readonly SyncQueueItem[],
): RegistrySyncState {
  if (!online) return 'offline';
  if (items.some(isFailedItem)) return 'failed';
  if (items.length > 0) return syncing ? 'syncing' : 'pending';
  return 'online';
}

export function registrySyncBadge(
  online: boolean,
  syncing: boolean,
  items: readonly SyncQueueItem[],
  texts: RegistrySyncTexts,
): RegistrySyncBadge {
  const state = registrySyncState(online, syncing, items);
  const count = items.length;
  const label =
    state === 'offline'
      ? texts.offline
      : state === 'failed'
        ? texts.failed
        : state === 'syncing'
          ? (texts.syncing ?? texts.pending(count))
          : state === 'pending'
            ? texts.pending(count)
            : texts.online;
  return {
    state,
    label,
    count,
    offline: state === 'offline',
    pending: online && count > 0,
    failed: state === 'failed',
  };
}
