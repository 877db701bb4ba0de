import { ChangeDetectionStrategy, Component, inject, input } from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { Outcome, dashboardOutcomes } from './dashboard-outcomes';

const headings = [
  'snapshot.metricRevenue',
  'snapshot.metricRecurrence',
  'snapshot.metricConversations',
  'snapshot.metricTime',
];

/** Four figures of the outcome, each with a small illustration. */
@Component({
  selector: 'app-snapshot-section',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="snap">
      <header class="head">
        <div>
          <p class="eyebrow">{{ t('snapshot.section') }}</p>
          <h2>{{ t('snapshot.title') }}</h2>
        </div>
        <button type="button" class="export">{{ t('snapshot.export') }}</button>
      </header>
      <div class="cards">
        @for (metric of solution().metrics; track $index; let i = $index) {
          <article class="card">
            <p class="eyebrow">{{ t(headings[i]) }}</p>
            <strong class="value">{{ metric[0] }}</strong>
            <span class="label">{{ metric[1] }}</span>
            <span class="delta">{{ metric[2] }}</span>
            @switch (i) {
              @case (0) {
                <div class="bars" aria-hidden="true">
                  @for (h of bars; track $index) {
                    <span [style.height.%]="h"></span>
                  }
                </div>
              }
              @case (1) {
                <div class="progress" aria-hidden="true"><span></span></div>
              }
              @case (2) {
                <div class="chips" aria-hidden="true">
                  @for (c of chips; track c) {
                    <span>{{ c }}</span>
                  }
                </div>
              }
              @default {
                <p class="pulse"><span aria-hidden="true"></span>{{ t('snapshot.aiBadge') }}</p>
              }
            }
          </article>
        }
      </div>
    </section>
  `,
  styles: `
    .head {
      display: flex;
      justify-content: space-between;
      align-items: flex-end;
      gap: 12px;
      margin-bottom: 12px;
    }
    .eyebrow {
      margin: 0;
      font: 700 11px var(--font-mono);
      letter-spacing: 0.14em;
      color: var(--muted);
    }
    h2 {
      margin: 4px 0 0;
      font-size: var(--text-xl, 20px);
    }
    .export {
      padding: 7px 14px;
      border: 1px solid var(--line);
      border-radius: 10px;
      background: var(--surface);
      color: var(--ink);
      font: inherit;
      cursor: pointer;
    }
    .cards {
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(200px, 1fr));
      gap: 12px;
    }
    .card {
      display: grid;
      gap: 4px;
      align-content: start;
      padding: 18px;
      border: 1px solid var(--line);
      border-radius: 18px;
      background: var(--card);
    }
    .value {
      font-size: 28px;
    }
    .label {
      color: var(--muted);
      font-size: 13px;
    }
    .delta {
      color: var(--success);
      font-weight: 700;
      font-size: 13px;
    }
    .bars {
      display: flex;
      gap: 4px;
      align-items: flex-end;
      height: 44px;
      margin-top: 8px;
    }
    .bars span {
      flex: 1;
      border-radius: 4px 4px 0 0;
      background: var(--signal, var(--purple));
    }
    .progress {
      height: 8px;
      margin-top: 12px;
      border-radius: 999px;
      background: var(--surface);
    }
    .progress span {
      display: block;
      width: 74%;
      height: 100%;
      border-radius: inherit;
      background: var(--signal, var(--purple));
    }
    .chips {
      display: flex;
      margin-top: 10px;
    }
    .chips span {
      display: grid;
      place-items: center;
      width: 30px;
      height: 30px;
      margin-right: -6px;
      border: 2px solid var(--card);
      border-radius: 50%;
      background: var(--surface);
      font-size: 10px;
      font-weight: 700;
    }
    .pulse {
      display: flex;
      gap: 6px;
      align-items: center;
      margin: 10px 0 0;
      font: 700 11px var(--font-mono);
    }
    .pulse span {
      width: 8px;
      height: 8px;
      border-radius: 50%;
      background: var(--signal, var(--purple));
    }
  `,
})
export class SnapshotSectionComponent {
  readonly solution = input<Outcome>(dashboardOutcomes.relationship);
  protected readonly t = inject(I18nService).copy('dashboard');
  protected readonly headings = headings;
  protected readonly bars = [31, 45, 38, 57, 61, 78, 91];
  protected readonly chips = ['AM', 'RC', 'NS', '+9'];
}
