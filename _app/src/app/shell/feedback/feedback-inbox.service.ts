import { Injectable, computed, signal } from '@angular/core';

/** One feedback of the user, as far as the frame reads it. */
export interface InboxFeedback {
  id: string | number;
  admin_response?: string | null;
  response_unread?: boolean;
}

/**
 * The user's feedback answers. Until the feedback feature lands the inbox stays empty;
 * the frame only loads it and reads the unread count.
 */
@Injectable({ providedIn: 'root' })
export class FeedbackInboxService {
  readonly items = signal<readonly InboxFeedback[]>([]);
  readonly unreadCount = computed(
    () => this.items().filter((item) => item.response_unread === true).length,
  );

  load(): void {
    // Nothing to fetch yet: the inbox is empty.
  }
}
