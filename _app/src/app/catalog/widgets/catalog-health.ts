import { CatalogItem, CatalogKind } from '../../core/api/catalog.models';
import { toNumber } from '../../shared/format/number';
import { HealthItem } from '../../shared/module-kit/operational-health';

export interface CatalogHealth {
  score: number;
  attention: number;
  summaryKey: 'health.summaryHealthy' | 'health.summaryReview';
  items: HealthItem[];
}

const blank = (text: unknown) => String(text ?? '').trim() === '';
const num = (value: unknown) => Number(value ?? 0);

/** Data quality of a page's operational (not archived) items. */
export function catalogHealth(
  rows: readonly CatalogItem[],
  kind: CatalogKind,
  t: (key: string) => string,
): CatalogHealth {
  const items = rows.filter((i) => !i.is_archived);
  const sound = items.filter(
    (i) =>
      i.is_active !== false &&
      !blank(i.name) &&
      // Prices come as numbers or as decimal texts ("2.50").
      toNumber(i.sale_price, -1) >= 0,
  ).length;
  const score = items.length === 0 ? 100 : Math.round((sound / items.length) * 100);
  const count = (test: (i: CatalogItem) => boolean) => items.filter(test).length;
  const noCategory = count((i) => i.category_id === null || i.category_id === undefined);
  const line = (n: number, unitKey: string, detailKey: string): HealthItem => ({
    label: `${n} ${t(unitKey)}`,
    detail: t(detailKey),
  });
  let attention: number;
  let list: HealthItem[];
  if (kind === 'product') {
    const low = count((i) => num(i.stock_quantity) <= num(i.minimum_stock));
    const noSku = count((i) => blank(i.sku));
    attention = low + noSku + noCategory;
    list = [
      line(low, 'health.unitItems', 'health.lowStockDetail'),
      line(noSku, 'health.unitProducts', 'health.skuDetail'),
      line(noCategory, 'health.unitProducts', 'health.categoryDetail'),
    ];
  } else {
    const noDuration = count(
      (i) => i.duration_minutes === null || i.duration_minutes === undefined,
    );
    const noDescription = count((i) => blank(i.description));
    attention = noDuration + noDescription + noCategory;
    list = [
      line(noDuration, 'health.unitServices', 'health.durationDetail'),
      line(noDescription, 'health.unitServices', 'health.descriptionDetail'),
      line(noCategory, 'health.unitServices', 'health.categoryDetail'),
    ];
  }
  return {
    score,
    attention,
    summaryKey: score >= 80 ? 'health.summaryHealthy' : 'health.summaryReview',
    items: list,
  };
}
