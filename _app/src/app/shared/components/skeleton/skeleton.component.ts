import { ChangeDetectionStrategy, Component, input } from '@angular/core';

export type SkeletonType = 'line' | 'block' | 'circle' | 'card';

/** A shimmering grey placeholder while content loads. */
@Component({
  selector: 'app-skeleton',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: {
    'aria-hidden': 'true',
    '[class]': '"skeleton skeleton--" + type()',
    '[style.width]': 'width()',
    '[style.height]': 'type() === "circle" ? (height() || width()) : height()',
    '[style.border-radius]': 'borderRadius()',
  },
  template: '',
  styles: `
    :host {
      display: block;
      background: linear-gradient(
        90deg,
        rgba(0, 0, 0, 0.06) 25%,
        rgba(0, 0, 0, 0.11) 50%,
        rgba(0, 0, 0, 0.06) 75%
      );
      background-size: 200% 100%;
      animation: skeleton-shimmer 1.5s linear infinite;
    }
    :host(.skeleton--line) {
      min-height: 12px;
      border-radius: 4px;
      margin-bottom: 8px;
    }
    :host(.skeleton--block) {
      border-radius: 8px;
    }
    :host(.skeleton--circle) {
      border-radius: 50%;
      aspect-ratio: 1;
    }
    :host(.skeleton--card) {
      border-radius: 12px;
      min-height: 100px;
    }
    @keyframes skeleton-shimmer {
      from {
        background-position: 200% 0;
      }
      to {
        background-position: -200% 0;
      }
    }
  `,
})
export class SkeletonComponent {
  readonly type = input<SkeletonType>('line');
  readonly width = input<string>('100%');
  readonly height = input<string | null>(null);
  readonly borderRadius = input<string | null>(null);
}
