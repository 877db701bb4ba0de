import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { figureText, unreadFigure } from '../../shared/module-kit/operational-health';
import { CustomerHealth, shareOfBase } from '../customer-list.logic';

/** Five figures of the base; the counts come from the current page, the total from all pages. */
@Component({
  selector: 'app-customer-stats',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="customer-stats" aria-label="Resumo da base de clientes">
      <div class="stat">
        <span class="stat__label">BASE TOTAL</span><strong>{{ figure(total()) }}</strong
        ><small>clientes cadastrados</small>
      </div>
      <div class="stat">
        <span class="stat__label">PESSOA JURÍDICA</span><strong>{{ figure(companyCount()) }}</strong
        ><small>{{ companyShare() }}</small>
      </div>
      <div class="stat">
        <span class="stat__label">PESSOA FÍSICA</span
        ><strong>{{ figure(individualCount()) }}</strong
        ><small>{{ individualShare() }}</small>
      </div>
      <div class="stat">
        <span class="stat__label">REVISÃO CADASTRAL</span
        ><strong>{{ figure(health()?.reviews) }}</strong
        ><small>dados que pedem atenção</small>
      </div>
      <div class="stat">
        <span class="stat__label">QUALIDADE DA BASE</span
        ><strong>{{ figure(score(), '%') }}</strong>
        <span class="stat__bar" aria-hidden="true"
          ><span [style.width.%]="score() ?? 0"></span
        ></span>
      </div>
    </section>
  `,
  styles: `
    .customer-stats {
      display: grid;
      grid-template-columns: repeat(5, minmax(0, 1fr));
      border: 1px solid var(--line);
      border-radius: 18px;
      background: var(--card);
    }
    .stat {
      display: grid;
      gap: 4px;
      padding: 16px 18px;
      border-left: 1px solid var(--line);
      min-width: 0;
    }
    .stat:first-child {
      border-left: 0;
    }
    .stat__label {
      color: var(--muted);
      font-size: var(--text-xs);
      font-weight: 800;
      letter-spacing: 0.08em;
    }
    strong {
      font-family: var(--font-display);
      font-size: 1.6rem;
      color: var(--ink);
    }
    small {
      color: var(--muted);
      font-size: var(--text-xs);
    }
    .stat__bar {
      display: block;
      height: 6px;
      border-radius: 999px;
      background: var(--line);
      overflow: hidden;
    }
    .stat__bar span {
      display: block;
      height: 100%;
      background: var(--lime);
    }
    @media (max-width: 900px) {
      .customer-stats {
        grid-template-columns: repeat(2, minmax(0, 1fr));
      }
      .stat {
        border-left: 0;
        border-top: 1px solid var(--line);
      }
    }
  `,
})
export class CustomerStatsComponent {
  // Each figure is null until what it counts has been read; it then shows a placeholder.
  readonly total = input<number | null>(0);
  readonly companyCount = input<number | null>(0);
  readonly individualCount = input<number | null>(0);
  readonly health = input<CustomerHealth | null>(null);

  protected readonly figure = figureText;
  protected readonly score = computed(() => this.health()?.score ?? null);
  // The counts come from the page, so their shares are over the page's rows too.
  private readonly pageRows = computed(
    () => (this.companyCount() ?? 0) + (this.individualCount() ?? 0),
  );
  protected readonly companyShare = computed(() => this.share(this.companyCount()));
  protected readonly individualShare = computed(() => this.share(this.individualCount()));

  private share(count: number | null): string {
    return count === null ? unreadFigure : shareOfBase(count, this.pageRows());
  }
}
