import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';

import { navigationIconPaths } from './navigation-icons';

/** A menu icon, inline; an unknown name draws nothing. */
@Component({
  selector: 'app-navigation-icon',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { 'aria-hidden': 'true' },
  template: `@if (paths().length) {
    <svg
      viewBox="0 0 24 24"
      width="18"
      height="18"
      fill="none"
      stroke="currentColor"
      stroke-width="1.8"
      stroke-linecap="round"
      stroke-linejoin="round"
      focusable="false"
    >
      @for (d of paths(); track $index) {
        <path [attr.d]="d" />
      }
    </svg>
  }`,
  styles: `
    :host {
      display: inline-flex;
      width: 18px;
      height: 18px;
      flex: none;
    }
  `,
})
export class NavigationIconComponent {
  readonly name = input<string | undefined>();
  protected readonly paths = computed(() => navigationIconPaths(this.name()));
}
