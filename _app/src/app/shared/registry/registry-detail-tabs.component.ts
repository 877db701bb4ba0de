import { ChangeDetectionStrategy, Component, input, model } from '@angular/core';

export interface RegistryDetailTab<T extends string = string> {
  readonly id: T;
  readonly label: string;
}

/** The tab strip and panel of a list row's summary drawer; the panel waits while it loads. */
@Component({
  selector: 'app-registry-detail-tabs',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <div class="detail-tabs" role="tablist" [attr.aria-label]="label()">
      @for (t of tabs(); track t.id) {
        <button
          type="button"
          role="tab"
          [attr.aria-selected]="active() === t.id"
          (click)="active.set(t.id)"
        >
          {{ t.label }}
        </button>
      }
    </div>
    <div class="detail-body" role="tabpanel">
      @if (loading()) {
        <p class="detail-loading">Carregando registros…</p>
      } @else {
        <ng-content />
      }
    </div>
  `,
  styles: `
    :host {
      display: block;
    }
    /* Long tab lists (customers) wrap inside the drawer instead of scrolling. */
    .detail-tabs {
      flex-wrap: wrap;
    }
    button {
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
    button[aria-selected='true'] {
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
