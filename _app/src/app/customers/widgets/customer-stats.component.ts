import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { CustomerHealth, shareOfBase } from '../customer-list.logic';

/** Five figures of the base; the counts come from the current page, the total from all pages. */
@Component({
  selector: 'app-customer-stats',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="customer-stats" aria-label="Resumo da base de clientes">
      <div class="stat">
        <span class="stat__label">BASE TOTAL</span><strong>{{ total() }}</strong
        ><small>clientes cadastrados</small>
      </div>
      <div class="stat">
        <span class="stat__label">PESSOA JURÍDICA</span><strong>{{ companyCount() }}</strong
        ><small>{{ companyShare() }}</small>
      </div>
      <div class="stat">
        <span class="stat__label">PESSOA FÍSICA</span><strong>{{ individualCount() }}</strong
        ><small>{{ individualShare() }}</small>
      </div>
      <div class="stat">
        <span class="stat__label">REVISÃO CADASTRAL</span
        ><strong>{{ health()?.reviews ?? 0 }}</strong
        ><small>dados que pedem atenção</small>
      </div>
      <div class="stat">
        <span class="stat__label">QUALIDADE DA BASE</span><strong>{{ score() }}%</strong>
        <span class="stat__bar" aria-hidden="true"><span [style.width.%]="score()"></span></span>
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
  readonly total = input(0);
  readonly companyCount = input(0);
  readonly individualCount = input(0);
  readonly health = input<CustomerHealth | null>(null);

  protected readonly score = computed(() => this.health()?.score ?? 0);
  // The counts come from the page, so their shares are over the page's rows too.
  private readonly pageRows = computed(() => this.companyCount() + this.individualCount());
  protected readonly companyShare = computed(() =>
    shareOfBase(this.companyCount(), this.pageRows()),
  );
  protected readonly individualShare = computed(() =>
    shareOfBase(this.individualCount(), this.pageRows()),
  );
}
