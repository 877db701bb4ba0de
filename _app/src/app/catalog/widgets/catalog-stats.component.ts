import '../../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, computed, inject, input } from '@angular/core';
import { I18nService } from '../../core/i18n/i18n.service';
import type { CatalogWidgetKind } from './catalog-hero.component';
import { unreadFigure } from '../../shared/module-kit/operational-health';
import { statCells } from './catalog-stats';

/** Five figures under the banner; computed by the caller from the rows it shows. */
@Component({
  selector: 'app-catalog-stats',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="stats" [attr.aria-label]="t('stats.aria') + ' ' + t('stats.kind.' + kind())">
      @for (cell of cells(); track cell.id) {
        <article class="stats__cell stats__cell--{{ cell.id }}">
          <span class="stats__label">{{ t(cell.labelKey) }}</span>
          <strong class="stats__value" [class.unread]="cell.value === unread">{{
            cell.value
          }}</strong>
          <span class="stats__hint">{{ t(cell.hintKey) }}</span>
        </article>
      }
    </section>
  `,
  styles: `
    .stats {
      display: grid;
      grid-template-columns: repeat(5, minmax(0, 1fr));
      gap: 1px;
      border: 1px solid var(--line);
      border-radius: 16px;
      background: var(--line);
      overflow: hidden;
    }
    .stats__cell {
      display: grid;
      gap: 4px;
      padding: 16px 18px;
      background: var(--card);
    }
    .stats__label {
      font-family: var(--font-mono);
      font-size: 0.7rem;
      letter-spacing: 0.1em;
      color: var(--muted);
    }
    .stats__value {
      font-family: var(--font-display);
      font-size: var(--text-3xl);
      line-height: 1.1;
      color: var(--ink);
    }
    .stats__cell--attention .stats__value:not(.unread) {
      color: var(--coral);
    }
    .stats__hint {
      font-size: var(--text-xs);
      color: var(--ink-soft);
    }
    @media (max-width: 900px) {
      .stats {
        grid-template-columns: repeat(2, minmax(0, 1fr));
      }
      /* The fifth figure takes the whole last row, so no empty tinted cell stands beside it. */
      .stats__cell:last-child:nth-child(odd) {
        grid-column: 1 / -1;
      }
    }
  `,
})
export class CatalogStatsComponent {
  // Null until read: the cell shows a placeholder, never a 0 it did not count.
  readonly total = input<number | null>(0);
  readonly active = input<number | null>(0);
  readonly lowStock = input<number | null>(0);
  readonly categories = input<number | null>(0);
  readonly kind = input<CatalogWidgetKind>('product');
  /** The rows `active` was counted over (a page of a longer list); the total when absent. */
  readonly coverageRows = input<number | null>(null);

  protected readonly t = inject(I18nService).copy('products');
  protected readonly unread = unreadFigure;
  protected readonly cells = computed(() =>
    statCells(this.kind(), {
      total: this.total(),
      active: this.active(),
      lowStock: this.lowStock(),
      categories: this.categories(),
      coverageRows: this.coverageRows(),
    }),
  );
}
