/**
 * The page to ask for instead when an answer for `page` came back empty past the end, as after
 * deleting or moving the last entry of the last page; null when the answer is the page to show.
 */
export function lastPageInstead(
  page: number,
  rows: number,
  total: number,
  totalPages: number,
): number | null {
  if (rows > 0 || page <= 1 || total <= 0) return null;
  const last = Math.max(1, Math.floor(totalPages));
  return last < page ? last : null;
}
