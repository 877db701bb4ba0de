import { DOCUMENT } from '@angular/common';
import { ChangeDetectionStrategy, Component, effect, inject, input, output } from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { DrawerComponent } from '../../shared/components/drawer/drawer.component';
import { SkeletonComponent } from '../../shared/components/skeleton/skeleton.component';
import { formatFeedbackDateTime } from './feedback-date';
import { FeedbackInboxService } from './feedback-inbox.service';
import { openFeedbackHistoryEvent } from './feedback-modal.component';
import { Feedback } from './feedback-types';

/** The answers to the user's feedback, behind the bell of the top bar. */
@Component({
  selector: 'app-notifications-drawer',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DrawerComponent, SkeletonComponent],
  templateUrl: './notifications-drawer.component.html',
  styleUrls: [
    '../dialog-look.css',
    '../empty-state.css',
    '../tile-look.css',
    './notifications-drawer.component.css',
  ],
})
export class NotificationsDrawerComponent {
  private readonly doc = inject(DOCUMENT);
  protected readonly i18n = inject(I18nService);
  protected readonly inbox = inject(FeedbackInboxService);

  readonly isOpen = input(false);
  readonly closeRequested = output<void>();

  protected readonly formatDate = formatFeedbackDateTime;
  protected readonly placeholders = [0, 1, 2];

  constructor() {
    effect(() => {
      if (this.isOpen()) this.inbox.load();
    });
  }

  protected choose(item: Feedback): void {
    this.inbox.markRead(item);
    this.doc.defaultView?.dispatchEvent(
      new CustomEvent<Feedback>(openFeedbackHistoryEvent, { detail: item }),
    );
    this.closeRequested.emit();
  }
}
