import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

export interface RegistryStripTab<T> {
  readonly id: T;
  readonly label: string;
  readonly disabled?: boolean;
}

/**
 * A record's row of tabs. The host is the tab list, so the page's own class on it (the kit's
 * `page-tabs`) styles the strip; choosing a tab is the page's to act on.
 */
@Component({
  selector: 'app-registry-tab-strip',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { role: 'tablist', '[attr.aria-label]': 'label() || null' },
  template: `
    @for (t of tabs(); track t.id) {
      <button
        type="button"
        role="tab"
        [class.active]="active() === t.id"
        [attr.aria-selected]="active() === t.id"
        [disabled]="t.disabled ?? false"
        (click)="chosen.emit(t.id)"
      >
        {{ t.label }}
      </button>
    }
  `,
})
export class RegistryTabStripComponent<T> {
  readonly tabs = input.required<readonly RegistryStripTab<T>[]>();
  readonly active = input.required<T>();
  readonly label = input('');
  readonly chosen = output<T>();
}
