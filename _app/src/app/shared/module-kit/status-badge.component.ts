import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { statusText, statusTone } from './status-badge';

/** A pill with a coloured dot. */
@Component({
  selector: 'app-status-badge',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { '[class]': '"status-pill status-pill--" + tone()' },
  template: `<span class="status-pill__dot" aria-hidden="true"></span>{{ text() }}`,
  styles: `
    :host {
      --tone: #7a7480;
      display: inline-flex;
      align-items: center;
      gap: 6px;
      padding: 3px 10px;
      border-radius: 999px;
      font-size: var(--text-xs);
      font-weight: 700;
      white-space: nowrap;
      color: var(--tone);
      background: color-mix(in srgb, var(--tone) 12%, transparent);
    }
    :host(.status-pill--active) {
      --tone: #2f8a4c;
    }
    :host(.status-pill--suspended) {
      --tone: #d2641e;
    }
    :host(.status-pill--pending) {
      --tone: #b7861b;
    }
    :host(.status-pill--development) {
      --tone: #7c3aed;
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
