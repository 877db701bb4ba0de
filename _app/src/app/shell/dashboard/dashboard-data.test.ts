import { buildChart, chartLabels, chartPoints } from './dashboard-chart';
import { clockText, firstName, welcomeDate } from './dashboard-date';
import { outcomeOverlays } from './dashboard-outcome-overlays';
import {
  dashboardOutcomes,
  localizedOutcome,
  nextOutcomeKey,
  outcomeKeys,
} from './dashboard-outcomes';

const rounded = (points: { x: number; y: number }[]) =>
  points.map(({ x, y }) => [Math.round(x * 10) / 10, Math.round(y * 10) / 10]);

describe('the analytics chart', () => {
  it('draws the relationship series for today', () => {
    const chart = buildChart(dashboardOutcomes.relationship.chart, 'day');
    expect(rounded(chart.points)).toEqual([
      [0, 195.9],
      [120, 168.6],
      [240, 178.1],
      [360, 132.7],
      [480, 127.3],
      [600, 76.3],
      [720, 32.8],
    ]);
    expect(chart.line.startsWith('M 0.0 195.9 C 60.0 195.9, 60.0 168.6, 120.0 168.6')).toBe(true);
    expect(chart.line.endsWith('C 660.0 76.3, 660.0 32.8, 720.0 32.8')).toBe(true);
    expect(chart.area).toBe(`${chart.line} L 720 210 L 0 210 Z`);
  });

  it.each([
    ['a flat series of ones uses a span of 1', [1, 1, 1, 1, 1, 1, 1], 'week', 156.8],
    ['a series of zeros lies on the base line', [0, 0, 0, 0, 0, 0, 0], 'week', 210],
  ] as const)('%s', (_name, series, period, y) => {
    for (const point of chartPoints(series, period)) expect(point.y).toBeCloseTo(y, 6);
  });

  it('scales the month by its factors before placing the points', () => {
    const points = chartPoints([10, 10, 10, 10, 10, 10, 10], 'month');
    // Products 8.7 … 11.2: lo = 6.264, hi = 11.872.
    expect(points[0].y).toBeCloseTo(210 - ((8.7 - 6.264) / 5.608) * 190, 6);
    expect(points[6].y).toBeCloseTo(210 - ((11.2 - 6.264) / 5.608) * 190, 6);
  });

  it.each([
    ['day', ['08H', '10H', '12H', '14H', '16H', '18H', 'AGORA']],
    ['month', ['SEM 01', 'SEM 02', 'SEM 03', 'SEM 04', 'SEM 05', 'SEM 06', 'AGORA']],
    ['week', ['SEG', 'TER', 'QUA', 'QUI', 'SEX', 'SÁB', 'DOM']],
  ] as const)('labels the %s', (period, labels) => {
    const texts = { now: 'AGORA', week: 'SEM', days: 'SEG · TER · QUA · QUI · SEX · SÁB · DOM' };
    expect(chartLabels(period, texts)).toEqual(labels);
  });
});

describe('localized outcomes', () => {
  it('Spanish changes only the texts of every outcome', () => {
    for (const key of outcomeKeys) {
      const base = dashboardOutcomes[key];
      const es = localizedOutcome(key, 'es', outcomeOverlays);
      expect(es.kicker).not.toBe(base.kicker);
      expect([es.accent, es.score, es.suffix, es.chart, es.flow]).toEqual([
        base.accent,
        base.score,
        base.suffix,
        base.chart,
        base.flow,
      ]);
      expect(es.metrics).toHaveLength(4);
      expect(es.formula).toHaveLength(4);
    }
  });

  it.each([
    ['an unknown locale gives the base', 'automation', 'fr', dashboardOutcomes.automation],
    ['an unknown key gives the relationship', 'growth', 'pt-BR', dashboardOutcomes.relationship],
  ])('%s', (_name, key, locale, expected) => {
    expect(localizedOutcome(key, locale, outcomeOverlays)).toBe(expected);
  });

  it('cycles from the last outcome back to the first', () => {
    expect(nextOutcomeKey('relationship')).toBe('control');
    expect(nextOutcomeKey('automation')).toBe('profit');
  });
});

describe('the welcome line', () => {
  const date = new Date(2026, 2, 5, 9, 4, 7);
  const expected = (tag: string) => {
    const f = (o: Intl.DateTimeFormatOptions) => new Intl.DateTimeFormat(tag, o).format(date);
    return `${f({ weekday: 'long' })} · ${f({ day: '2-digit' })} ${f({ month: 'short' }).replace(/\./g, '')} ${f({ year: 'numeric' })}`.toLocaleUpperCase(
      tag,
    );
  };
  it.each(['pt-BR', 'en-US', 'es'])('dates the day in %s', (tag) => {
    const text = welcomeDate(date, tag);
    expect(text).toBe(expected(tag));
    expect(text).not.toContain('.');
    expect(text).toMatch(/ · 05 .+ 2026$/);
  });

  it('tells the time with two digits each', () => {
    expect(clockText(date)).toBe('09:04:07');
  });

  it.each([
    ['Ana Souza', 'Ana'],
    ['  Rui  ', 'Rui'],
    ['', 'Pessoa'],
    [null, 'Pessoa'],
  ])('first name of %j is %j', (name, first) => {
    expect(firstName(name, 'Pessoa')).toBe(first);
  });
});
