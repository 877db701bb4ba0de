import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { statusText, statusTone } from './status-badge';

/** A pill with a coloured dot. */
@Component({
  selector: 'app-status-badge',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { '[class]': '"status-pill status-pill--" + tone()' },
  template: `<span class="status-pill__dot" aria-hidden="true"></span>{{ text() }}`,
  styles: `
    /* The pill's shape is the module kit's status look. */
    :host {
      --tone: var(--muted);
      color: var(--tone);
      background: color-mix(in srgb, var(--tone) 12%, transparent);
    }
    :host(.status-pill--active) {
      --tone: var(--success);
    }
    :host(.status-pill--suspended) {
      --tone: var(--orange-ink);
    }
    :host(.status-pill--pending) {
      --tone: var(--amber-ink);
    }
    :host(.status-pill--development) {
      --tone: var(--violet-ink);
    }
    .status-pill__dot {
      width: 7px;
      height: 7px;
      border-radius: 50%;
      background: var(--tone);
    }
  `,
})
export class StatusBadgeComponent {
  readonly status = input<string>('active');
  readonly label = input<string | undefined>(undefined);
  protected readonly tone = computed(() => statusTone(this.status()));
  protected readonly text = computed(() => statusText(this.status(), this.label()));
}
