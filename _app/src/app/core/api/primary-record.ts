/** The first entry marked primary, else the first entry, else null. */
export function pickPrimary<T extends { is_primary?: boolean }>(rows: readonly T[]): T | null {
  return rows.find((row) => row?.is_primary === true) ?? rows[0] ?? null;
}
