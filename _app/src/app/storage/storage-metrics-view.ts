import type { StorageMetrics } from '../core/api/storage.models';
import { localSizeText, storageFigures } from '../core/api/storage-figures';

/** The page header's figures: the quota share (0 when unknown) and what is still available. */
export function headerFigures(metrics: StorageMetrics | null): {
  value: string;
  percent: number;
  detail: string;
} {
  const figures = storageFigures(metrics);
  const available = metrics?.formatted_available;
  return {
    value: `${figures.usagePercent}%`,
    percent: figures.barWidth,
    detail:
      typeof available === 'string' && available.trim()
        ? localSizeText(available)
        : 'Cota disponível',
  };
}

export function tableCount(metrics: StorageMetrics | null): number {
  return storageFigures(metrics).tableCount;
}
