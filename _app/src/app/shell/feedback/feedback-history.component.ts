import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

import { SkeletonComponent } from '../../shared/components/skeleton/skeleton.component';
import { formatFeedbackDateTime } from './feedback-date';
import { Feedback, feedbackStatusLabel, feedbackTypeLabel } from './feedback-types';

/** The sender's feedback list in the dialog: status, message and the platform's answer. */
@Component({
  selector: 'app-feedback-history',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [SkeletonComponent],
  templateUrl: './feedback-history.component.html',
  styleUrls: ['../empty-state.css', './feedback-history.component.css'],
})
export class FeedbackHistoryComponent {
  readonly items = input.required<readonly Feedback[]>();
  readonly loading = input(false);
  readonly error = input<string | null>(null);
  readonly expandedId = input<string | null>(null);
  readonly entryToggled = output<Feedback>();
  readonly retry = output<void>();
  readonly compose = output<void>();

  protected readonly typeLabel = feedbackTypeLabel;
  protected readonly statusLabel = feedbackStatusLabel;
  protected readonly formatDate = formatFeedbackDateTime;
  protected readonly placeholders = [0, 1, 2];

  protected isExpanded(item: Feedback): boolean {
    return this.expandedId() === String(item.id);
  }
}
