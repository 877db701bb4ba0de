export type PageListItem = number | 'gap';

/** The page numbers a pager shows, with gaps where pages are skipped. */
export function pageList(page: number, totalPages: number): PageListItem[] {
  const n = Math.floor(totalPages);
  if (!(n >= 1)) return [];
  const range = (from: number, to: number) =>
    Array.from({ length: Math.max(0, to - from + 1) }, (_, i) => from + i);
  if (n <= 10) return range(1, n);

  const p = page;
  const pages = new Set<number>([1, n]);
  const add = (list: number[]) => list.forEach((x) => pages.add(x));
  if (p <= 4) add(range(1, 6));
  else if (p >= n - 3) add(range(n - 5, n));
  else add([p - 2, p - 1, p, p + 1, p + 2]);

  const sorted = [...pages]
    .filter((x) => Number.isInteger(x) && x >= 1 && x <= n)
    .sort((a, b) => a - b);
  const out: PageListItem[] = [];
  sorted.forEach((x, i) => {
    if (i > 0 && x - sorted[i - 1] > 1) out.push('gap');
    out.push(x);
  });
  return out;
}

/** Whether a request for `target` should reach the parent. */
export function canRequestPage(
  target: number,
  current: number,
  totalPages: number,
  disabled: boolean,
): boolean {
  return (
    !disabled &&
    Number.isInteger(target) &&
    target >= 1 &&
    target <= totalPages &&
    target !== current
  );
}

/** Pages of a console list of ten rows: at least one, so an empty list still has its page. */
export function pageCount(total: number, pageSize = 10): number {
  const rows = Number(total);
  if (!Number.isFinite(rows) || rows <= 0) return 1;
  return Math.max(1, Math.ceil(rows / pageSize));
}
