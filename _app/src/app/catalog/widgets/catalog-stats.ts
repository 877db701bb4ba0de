import type { CatalogWidgetKind } from './catalog-hero.component';

export interface StatsFigures {
  total: number;
  active: number;
  lowStock: number;
  categories: number;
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
      value: String(f.total),
      hintKey: `stats.registered.${kind}`,
    },
    {
      id: 'active',
      labelKey: `stats.active.${group}`,
      value: String(f.active),
      hintKey: `stats.activeHint.${group}`,
    },
    {
      id: 'attention',
      labelKey: `stats.attentionTitle.${kind}`,
      value: kind === 'service' ? '—' : String(f.lowStock),
      hintKey: `stats.attentionHint.${kind}`,
    },
    {
      id: 'categories',
      labelKey: `stats.categoriesTitle.${group}`,
      value: String(f.categories),
      hintKey: `stats.categoriesHint.${group}`,
    },
    {
      id: 'coverage',
      labelKey: `stats.coverageTitle.${group}`,
      value: `${coveragePercent(f.active, rows)}%`,
      hintKey: `stats.coverageHint.${group}`,
    },
  ];
}
