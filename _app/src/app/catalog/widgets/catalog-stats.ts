import { figureText, unreadFigure } from '../../shared/module-kit/operational-health';
import type { CatalogWidgetKind } from './catalog-hero.component';

/** Each figure is null until what it counts has been read; its cell then shows a placeholder. */
export interface StatsFigures {
  total: number | null;
  active: number | null;
  lowStock: number | null;
  categories: number | null;
  /** The rows `active` was counted over; the total when not given. */
  coverageRows?: number | null;
}

export interface StatCell {
  id: string;
  labelKey: string;
  value: string;
  hintKey: string;
}

/** Rounded share of active rows among the rows they were counted over; 0 without rows. */
export function coveragePercent(active: number, rows: number): number {
  if (!(rows > 0)) return 0;
  return Math.round((active / rows) * 100);
}

/** The five cells of the statistics strip, with dictionary keys for their texts. */
export function statCells(kind: CatalogWidgetKind, f: StatsFigures): StatCell[] {
  const group = kind === 'supplier' || kind === 'stock' ? kind : 'default';
  const rows = f.coverageRows ?? f.total;
  return [
    {
      id: 'total',
      labelKey: 'stats.baseTotal',
      value: figureText(f.total),
      hintKey: `stats.registered.${kind}`,
    },
    {
      id: 'active',
      labelKey: `stats.active.${group}`,
      value: figureText(f.active),
      hintKey: `stats.activeHint.${group}`,
    },
    {
      id: 'attention',
      labelKey: `stats.attentionTitle.${kind}`,
      value: kind === 'service' ? '—' : figureText(f.lowStock),
      hintKey: `stats.attentionHint.${kind}`,
    },
    {
      id: 'categories',
      labelKey: `stats.categoriesTitle.${group}`,
      value: figureText(f.categories),
      hintKey: `stats.categoriesHint.${group}`,
    },
    {
      id: 'coverage',
      labelKey: `stats.coverageTitle.${group}`,
      value:
        f.active === null || rows === null ? unreadFigure : `${coveragePercent(f.active, rows)}%`,
      hintKey: `stats.coverageHint.${group}`,
    },
  ];
}
