import { ChangeDetectionStrategy, Component, ViewEncapsulation, input, model } from '@angular/core';

import { RegistryStripTab, RegistryTabStripComponent } from './registry-tab-strip.component';

export type RegistryDetailTab<T extends string = string> = RegistryStripTab<T>;

/** The tab strip and panel of a list row's summary drawer; the panel waits while it loads. */
@Component({
  selector: 'app-registry-detail-tabs',
  changeDetection: ChangeDetectionStrategy.OnPush,
  // The strip's buttons are the tab strip's own elements: the drawer look reaches them by name.
  encapsulation: ViewEncapsulation.None,
  imports: [RegistryTabStripComponent],
  template: `
    <app-registry-tab-strip
      class="detail-tabs"
      [tabs]="tabs()"
      [active]="active()"
      [label]="label()"
      (chosen)="active.set($event)"
    />
    <div class="detail-body" role="tabpanel">
      @if (loading()) {
        <p class="detail-loading">Carregando registros…</p>
      } @else {
        <ng-content />
      }
    </div>
  `,
  styles: `
    app-registry-detail-tabs {
      display: block;
    }
    /* Long tab lists (customers) wrap inside the drawer instead of scrolling. */
    app-registry-detail-tabs .detail-tabs {
      flex-wrap: wrap;
    }
    app-registry-detail-tabs .detail-tabs button {
      padding: 8px 10px;
      border: 0;
      border-bottom: 2px solid transparent;
      background: none;
      color: var(--ink-soft);
      font: inherit;
      font-size: var(--text-sm);
      font-weight: 600;
      cursor: pointer;
    }
    app-registry-detail-tabs .detail-tabs button[aria-selected='true'] {
      border-color: var(--purple);
      color: var(--purple-ink);
    }
  `,
})
export class RegistryDetailTabsComponent<T extends string> {
  readonly tabs = input.required<readonly RegistryDetailTab<T>[]>();
  readonly active = model.required<T>();
  readonly label = input('');
  readonly loading = input(false);
}
