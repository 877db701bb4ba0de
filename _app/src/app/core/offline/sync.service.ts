import { HttpClient, HttpErrorResponse, HttpHeaders } from '@angular/common/http';
import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { lastValueFrom } from 'rxjs';

import { ANONYMOUS_OWNER } from './offline-models';
import { OnlineStatus } from './online-status';
import { getOfflineOwner, offlineOwner, onOfflineOwnerChange } from './offline-owner';
import { markSent, sentAmong } from './sync-ledger';
import {
  NewSyncQueueItem,
  SYNC_QUEUE_STORAGE_KEY,
  SyncModuleStatus,
  SyncQueueItem,
  SyncResult,
  getErrorMessage,
  groupByResource,
  isFailedItem,
  mergePassResult,
  newQueueItemId,
  parseStoredQueue,
  resolveQueueItemUrl,
  resourceLabel,
  statusDescriptionOf,
  statusLabelOf,
  syncStateOf,
  translateSyncError,
} from './sync-queue-item';
import { pageStorage } from '../storage/page-storage';

const SEND_DELAY_MS = 500;
const NO_HTTP_CLIENT = 'Serviço de sincronização indisponível neste ambiente';
const NO_ROUTE = 'Não existe rota de sincronização para ';

interface LockManagerLike {
  request<T>(name: string, callback: () => Promise<T>): Promise<T>;
}

const ownedBy = (owner: string) => (item: SyncQueueItem) => item.ownerId === owner;

function lockManager(): LockManagerLike | undefined {
  return (globalThis.navigator as { locks?: LockManagerLike } | undefined)?.locks;
}

/**
 * Changes made while offline, kept in local storage and sent one by one when the connection
 * returns, shortly after each new item while online, and on request.
 */
@Injectable({ providedIn: 'root' })
export class SyncService {
  private readonly http = inject(HttpClient, { optional: true });
  // The stored text this tab last read or wrote: a different text means another tab changed it.
  private lastStoredText: string | null = null;
  private ownerPassTimer: ReturnType<typeof setTimeout> | undefined;
  // A signed-in user's pass asked for while another pass ran: it runs when that one ends.
  private passAfterThis = false;

  private readonly isOnline = inject(OnlineStatus).online;
  readonly syncBusy = signal(false);
  // Every user's items as stored; the queue shown and sent is the signed-in user's own.
  private readonly stored = signal<SyncQueueItem[]>(this.loadQueueFromStorage());
  readonly queue = computed(() => this.stored().filter(ownedBy(offlineOwner())));
  readonly lastSyncTimestamp = signal(Date.now());

  readonly pendingCount = computed(() => this.queue().length);
  readonly failedCount = computed(() => this.queue().filter(isFailedItem).length);
  readonly syncState = computed(() => syncStateOf(this.isOnline(), this.syncBusy(), this.queue()));
  readonly statusLabel = computed(() => statusLabelOf(this.syncState(), this.pendingCount()));
  readonly statusDescription = computed(() =>
    statusDescriptionOf(this.isOnline(), this.syncBusy(), this.pendingCount(), this.failedCount()),
  );
  readonly modules = computed(() => groupByResource(this.queue()));

  constructor() {
    if (typeof window === 'undefined') return;
    const onStorage = (event: StorageEvent) => {
      if (event.key === SYNC_QUEUE_STORAGE_KEY) this.stored.set(this.loadQueueFromStorage());
    };
    inject(OnlineStatus).onReconnect(() => void this.retry());
    window.addEventListener('storage', onStorage);
    // Whatever was queued waits for no event: it goes at start and whenever its user signs in.
    const stopOwnerWatch = onOfflineOwnerChange(() => this.passForOwner());
    this.passForOwner();
    inject(DestroyRef).onDestroy(() => {
      stopOwnerWatch();
      clearTimeout(this.ownerPassTimer);
      window.removeEventListener('storage', onStorage);
    });
  }

  enqueue(input: NewSyncQueueItem): SyncQueueItem {
    const now = Date.now();
    const item: SyncQueueItem = {
      ...input,
      id: newQueueItemId(now),
      ownerId: getOfflineOwner(),
      createdAt: now,
      attempts: 0,
    };
    this.saveQueueToStorage([...this.stored(), item]);
    if (this.isOnline() && !this.syncBusy()) setTimeout(() => void this.retry(), SEND_DELAY_MS);
    return item;
  }

  async retry(): Promise<SyncResult> {
    if (!this.isOnline()) return { sent: 0, failed: this.queue().length };
    if (this.syncBusy()) return { sent: 0, failed: 0 };
    this.syncBusy.set(true);
    try {
      // Across tabs only one pass sends at a time; the others wait their turn.
      const locks = lockManager();
      return locks
        ? await locks.request(SYNC_QUEUE_STORAGE_KEY, () => this.runPass(true))
        : await this.runPass(false);
    } finally {
      this.syncBusy.set(false);
      if (this.passAfterThis) {
        this.passAfterThis = false;
        void this.retry();
      }
    }
  }

  discard(id: string): void {
    const mine = ownedBy(getOfflineOwner());
    this.saveQueueToStorage(this.stored().filter((item) => item.id !== id || !mine(item)));
  }

  /** Empties the signed-in user's queue; other users' items stay theirs. */
  clearQueue(): void {
    const mine = ownedBy(getOfflineOwner());
    this.saveQueueToStorage(this.stored().filter((item) => !mine(item)));
  }

  triggerManualSync(): void {
    void this.retry();
  }

  getModuleItems(resource: string): SyncQueueItem[] {
    return this.queue().filter((item) => item.resource === resource);
  }

  getModuleStatus(resource: string): SyncModuleStatus {
    const items = this.getModuleItems(resource);
    const failed = items.filter(isFailedItem);
    return {
      status: syncStateOf(this.isOnline(), this.syncBusy() && items.length > 0, items),
      pendingCount: items.length,
      failedCount: failed.length,
      hasFailure: failed.length > 0,
      errors: failed
        .map((item) => translateSyncError(item.lastError))
        .filter((text) => text !== ''),
    };
  }

  private async runPass(afterLock: boolean): Promise<SyncResult> {
    if (afterLock) {
      // Another tab may have sent or changed items while this one waited for the lock, before
      // its storage event arrived here; and the connection may have gone meanwhile.
      const text = this.storedText();
      if (text !== undefined && text !== this.lastStoredText) {
        this.lastStoredText = text;
        this.stored.set(parseStoredQueue(text));
      }
      if (!this.isOnline()) return { sent: 0, failed: this.queue().length };
    }
    const sent = new Set<string>();
    const failed = new Map<string, SyncQueueItem>();
    // Items another tab sent just before this one got the lock leave without a second send.
    const sentElsewhere = afterLock
      ? await sentAmong(this.queue().map((item) => item.id))
      : new Set<string>();
    if (sentElsewhere.size)
      this.saveQueueToStorage(mergePassResult(this.stored(), sentElsewhere, failed));
    const snapshot = this.queue();
    try {
      for (const item of snapshot) {
        // A change discarded while the pass ran is not sent any more, and once its user has
        // signed out nothing of theirs goes with another user's token.
        if (!this.queue().some((current) => current.id === item.id)) continue;
        try {
          await this.sendQueueItem(item);
          sent.add(item.id);
          await markSent(item.id);
        } catch (error) {
          // Its user signed out while it was on its way: the answer belongs to a session that
          // has ended, and the item waits for them unchanged.
          if (getOfflineOwner() !== item.ownerId) continue;
          failed.set(item.id, {
            ...item,
            attempts: item.attempts + 1,
            lastError: getErrorMessage(error),
          });
        }
        // Kept after each item, so a closed page never sends an item twice.
        this.saveQueueToStorage(mergePassResult(this.stored(), sent, failed));
      }
    } finally {
      this.lastSyncTimestamp.set(Date.now());
    }
    return { sent: sent.size, failed: failed.size };
  }

  private async sendQueueItem(item: SyncQueueItem): Promise<void> {
    const url = resolveQueueItemUrl(item);
    if (!url) throw new Error(NO_ROUTE + resourceLabel(item.resource));
    if (!this.http) throw new Error(NO_HTTP_CLIENT);
    let headers = new HttpHeaders();
    if (
      item.organizationId !== undefined &&
      item.organizationId !== null &&
      item.organizationId !== ''
    ) {
      headers = headers.set('X-Organization-ID', String(item.organizationId));
    }
    try {
      await lastValueFrom(
        this.http.request(item.method, url, { body: item.body ?? null, headers }),
      );
    } catch (error) {
      // A 2xx whose body is not JSON was still received by the server.
      if (error instanceof HttpErrorResponse && error.status >= 200 && error.status < 300) return;
      throw error;
    }
  }

  private storedText(): string | null | undefined {
    try {
      return pageStorage()?.getItem(SYNC_QUEUE_STORAGE_KEY) ?? null;
    } catch {
      return undefined;
    }
  }

  private loadQueueFromStorage(): SyncQueueItem[] {
    const text = this.storedText();
    if (text === undefined) return [];
    this.lastStoredText = text;
    return parseStoredQueue(text);
  }

  private saveQueueToStorage(queue: SyncQueueItem[]): void {
    this.stored.set(queue);
    const text = JSON.stringify(queue);
    try {
      const storage = pageStorage();
      if (!storage) throw new Error('localStorage indisponível');
      storage.setItem(SYNC_QUEUE_STORAGE_KEY, text);
      this.lastStoredText = text;
    } catch (error) {
      console.warn('Erro ao persistir fila offline no localStorage:', error);
    }
  }

  /** A pass for the signed-in user's own items, shortly after they sign in (or at start). */
  private passForOwner(): void {
    clearTimeout(this.ownerPassTimer);
    if (getOfflineOwner() === ANONYMOUS_OWNER) return;
    this.ownerPassTimer = setTimeout(() => {
      if (!this.isOnline() || this.queue().length === 0) return;
      if (this.syncBusy()) this.passAfterThis = true;
      else void this.retry();
    }, SEND_DELAY_MS);
  }
}
