import { Injectable, computed, inject, signal } from '@angular/core';

import { FeedbackApiService } from './feedback-api.service';
import { Feedback } from './feedback-types';

export const inboxLoadError = 'Não foi possível carregar seus feedbacks.';

/** The browser's own word on the connection; feedback is never served from the device. */
export function browserOnline(): boolean {
  return globalThis.navigator?.onLine !== false;
}

const sameId = (a: Feedback['id'], b: Feedback['id']) => String(a) === String(b);

interface LocalRead {
  viewedAt: string;
  /** The last list request sent before the server confirmed the mark; null while unconfirmed. */
  confirmedBefore: number | null;
}

/**
 * The user's feedback and the administrators' answers. Read-marks show at once; a list answer
 * that may predate a mark does not bring the item back as unread, and only the newest list
 * request's answer is kept.
 */
@Injectable({ providedIn: 'root' })
export class FeedbackInboxService {
  private readonly api = inject(FeedbackApiService);
  private requestCount = 0;
  private readonly localReads = new Map<string, LocalRead>();

  readonly items = signal<readonly Feedback[]>([]);
  readonly loading = signal(false);
  readonly error = signal<string | null>(null);
  readonly unreadCount = computed(
    () => this.items().filter((item) => item.response_unread === true).length,
  );
  readonly responses = computed(() => this.items().filter((item) => !!item.admin_response));

  load(): void {
    if (!browserOnline()) return;
    const request = ++this.requestCount;
    this.loading.set(true);
    this.error.set(null);
    this.api.listMine().subscribe({
      next: (list) => {
        if (request !== this.requestCount) return;
        this.items.set(this.withLocalReads(list, request));
        this.loading.set(false);
      },
      error: () => {
        if (request !== this.requestCount) return;
        // The last list is no longer known to be true: no counts or marks from it.
        this.items.set([]);
        this.error.set(inboxLoadError);
        this.loading.set(false);
      },
    });
  }

  markRead(item: Feedback): void {
    const current = this.items().find((entry) => sameId(entry.id, item.id)) ?? item;
    if (current.response_unread !== true) return;
    const key = String(item.id);
    const read: LocalRead = { viewedAt: new Date().toISOString(), confirmedBefore: null };
    this.localReads.set(key, read);
    this.applyRead(item.id, read.viewedAt);
    this.api.markResponseViewed(item.id).subscribe({
      next: () => {
        read.confirmedBefore = this.requestCount;
        this.applyRead(item.id, read.viewedAt);
      },
      error: () => {
        if (this.localReads.get(key) === read) this.localReads.delete(key);
        this.load();
      },
    });
  }

  markAllRead(): void {
    for (const item of this.items()) {
      if (item.response_unread === true) this.markRead(item);
    }
  }

  private applyRead(id: Feedback['id'], viewedAt: string): void {
    this.items.update((items) =>
      items.map((entry) =>
        sameId(entry.id, id)
          ? { ...entry, response_unread: false, response_viewed_at: viewedAt }
          : entry,
      ),
    );
  }

  /** Answers to requests sent after a mark was confirmed already know it. */
  private withLocalReads(list: readonly Feedback[], request: number): Feedback[] {
    for (const [key, read] of this.localReads) {
      if (read.confirmedBefore !== null && request > read.confirmedBefore) {
        this.localReads.delete(key);
      }
    }
    return list.map((entry) => {
      const read = this.localReads.get(String(entry.id));
      return read && entry.response_unread === true
        ? { ...entry, response_unread: false, response_viewed_at: read.viewedAt }
        : entry;
    });
  }
}
