import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import {
  RegistryLoadErrorComponent,
  registryRetryText,
} from '../registry/registry-load-error.component';
import { EditSession } from './edit-session';

/**
 * The parts of a page that failed to load or came from this device's offline copy, each with a
 * retry: while one shows, the page cannot be saved.
 */
@Component({
  selector: 'app-read-notice',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RegistryLoadErrorComponent],
  template: `
    @for (problem of shown(); track problem.part) {
      <app-registry-load-error
        class="read-notice"
        [message]="
          problem.kind === 'cached' ? cachedMessage() : (failedMessages()[problem.part] ?? '')
        "
        [retryLabel]="retryLabel()"
        (retry)="session().retry(problem.part)"
      />
    }
  `,
  styles: `
    :host {
      display: grid;
      gap: 8px;
    }
  `,
})
export class ReadNoticeComponent {
  readonly session = input.required<EditSession<string>>();
  /** What each part's failed read means to the user. */
  readonly failedMessages = input.required<Readonly<Record<string, string>>>();
  readonly cachedMessage = input.required<string>();
  readonly retryLabel = input<string>(registryRetryText);
  /** The parts this notice speaks for (all of them when not given). */
  readonly parts = input<readonly string[] | null>(null);

  protected readonly shown = computed(() => {
    const parts = this.parts();
    return this.session()
      .problems()
      .filter((problem) => parts === null || parts.includes(problem.part));
  });
}
