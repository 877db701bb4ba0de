import {
  ChangeDetectionStrategy,
  Component,
  computed,
  inject,
  input,
  output,
  signal,
} from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { ChartPeriod, buildChart, chartLabels, chartPeriods } from './dashboard-chart';
import { Outcome, dashboardOutcomes } from './dashboard-outcomes';

const periodKeys: Record<ChartPeriod, string> = {
  day: 'analytics.periodToday',
  week: 'analytics.periodWeek',
  month: 'analytics.periodMonth',
};

/** The outcome's chart by period and the suggested next action. */
@Component({
  selector: 'app-analytics-section',
  changeDetection: ChangeDetectionStrategy.OnPush,
  templateUrl: './analytics-section.component.html',
  styleUrls: ['../ink-button.css', './dashboard-panel.css', './analytics-section.component.css'],
})
export class AnalyticsSectionComponent {
  readonly solution = input<Outcome>(dashboardOutcomes.relationship);
  readonly actionTriggered = output<void>();
  readonly period = signal<ChartPeriod>('week');

  protected readonly t = inject(I18nService).copy('dashboard');
  protected readonly periods = chartPeriods;
  protected readonly periodKeys = periodKeys;
  protected readonly grid = [20, 67.5, 115, 162.5, 210];
  /** Recomputed only when the record or the period changes. */
  readonly chart = computed(() => buildChart(this.solution().chart, this.period()));
  protected readonly labels = computed(() =>
    chartLabels(this.period(), {
      now: this.t('analytics.chartNow'),
      week: this.t('analytics.chartWeek'),
      days: this.t('analytics.chartDays'),
    }),
  );
}
