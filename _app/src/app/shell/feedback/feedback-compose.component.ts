import { ChangeDetectionStrategy, Component, input, model, output } from '@angular/core';

import { IconComponent } from '../../shared/components/icon/icon.component';
import { FeedbackType, feedbackTypeLabels, feedbackTypes } from './feedback-types';

/** The feedback form: the optional screen area, the type and the message. */
@Component({
  selector: 'app-feedback-compose',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  templateUrl: './feedback-compose.component.html',
  styleUrls: ['../ink-button.css', '../tile-look.css', './feedback-compose.component.css'],
})
export class FeedbackComposeComponent {
  readonly type = model.required<FeedbackType>();
  readonly message = model.required<string>();
  readonly capture = input<string | null>(null);
  readonly busy = input(false);
  readonly startCapture = output<void>();
  readonly removeCapture = output<void>();
  readonly send = output<void>();

  protected readonly types = feedbackTypes.map((value) => ({
    value,
    label: feedbackTypeLabels[value],
  }));

  protected onSubmit(event: Event): void {
    event.preventDefault();
    this.send.emit();
  }
}
