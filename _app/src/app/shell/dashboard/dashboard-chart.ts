export type ChartPeriod = 'day' | 'week' | 'month';
export const chartPeriods: readonly ChartPeriod[] = ['day', 'week', 'month'];

export const chartWidth = 720;
export const chartBase = 210;
const chartSpan = 190;

const periodFactors: Readonly<Record<ChartPeriod, readonly number[]>> = {
  day: [0.74, 0.82, 0.78, 0.9, 0.86, 0.96, 1],
  week: [1, 1, 1, 1, 1, 1, 1],
  month: [0.87, 0.93, 0.98, 0.95, 1.03, 1.07, 1.12],
};

export interface ChartPoint {
  x: number;
  y: number;
}

export interface Chart {
  points: ChartPoint[];
  line: string;
  area: string;
}

/** The points of a series for a period: scaled into the 720 × 210 drawing, highest on top. */
export function chartPoints(series: readonly number[], period: ChartPeriod): ChartPoint[] {
  const factors = periodFactors[period];
  const values = series.map((value, i) => value * (factors[i] ?? 1));
  if (values.length === 0) return [];
  const lo = 0.72 * Math.min(...values);
  const hi = 1.06 * Math.max(...values);
  const range = Math.max(hi - lo, 1);
  const step = values.length > 1 ? chartWidth / (values.length - 1) : 0;
  return values.map((value, i) => ({
    x: i * step,
    y: chartBase - ((value - lo) / range) * chartSpan,
  }));
}

const n = (value: number) => value.toFixed(1);

/** A smooth line through the points: each segment a cubic curve with both controls halfway. */
export function linePath(points: readonly ChartPoint[]): string {
  if (points.length === 0) return '';
  let path = `M ${n(points[0].x)} ${n(points[0].y)}`;
  for (let i = 1; i < points.length; i++) {
    const prev = points[i - 1];
    const cur = points[i];
    const mid = (prev.x + cur.x) / 2;
    path += ` C ${n(mid)} ${n(prev.y)}, ${n(mid)} ${n(cur.y)}, ${n(cur.x)} ${n(cur.y)}`;
  }
  return path;
}

export function areaPath(line: string): string {
  return line === '' ? '' : `${line} L ${chartWidth} ${chartBase} L 0 ${chartBase} Z`;
}

export function buildChart(series: readonly number[], period: ChartPeriod): Chart {
  const points = chartPoints(series, period);
  const line = linePath(points);
  return { points, line, area: areaPath(line) };
}

/** The labels under the chart; the week's come from the copy's "·"-separated days. */
export function chartLabels(
  period: ChartPeriod,
  texts: { now: string; week: string; days: string },
): string[] {
  if (period === 'day') return ['08H', '10H', '12H', '14H', '16H', '18H', texts.now];
  if (period === 'month') {
    return ['01', '02', '03', '04', '05', '06'].map((w) => `${texts.week} ${w}`).concat(texts.now);
  }
  return texts.days.split('·').map((part) => part.trim());
}
