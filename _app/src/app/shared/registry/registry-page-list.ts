export type RegistryPageItem = number | 'gap';

/**
 * Every page up to 7; beyond that the first, the last and the current one with its neighbours,
 * with a gap wherever numbers are skipped.
 */
export function registryPageList(page: number, totalPages: number): RegistryPageItem[] {
  const last = Math.floor(totalPages);
  if (!(last >= 1)) return [];
  if (last <= 7) return Array.from({ length: last }, (_, i) => i + 1);
  const current = Math.min(Math.max(Math.floor(page) || 1, 1), last);
  const pages = [...new Set([1, current - 1, current, current + 1, last])]
    .filter((n) => n >= 1 && n <= last)
    .sort((a, b) => a - b);
  const out: RegistryPageItem[] = [];
  pages.forEach((n, i) => {
    if (i > 0 && n - pages[i - 1] > 1) out.push('gap');
    out.push(n);
  });
  return out;
}

export const registryPageSizes: readonly number[] = [20, 50, 100];
