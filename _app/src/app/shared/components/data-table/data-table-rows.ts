/** Placeholder rows while loading: at least one. */
export function placeholderRowCount(minimumRows: number): number {
  return Math.max(1, Math.floor(minimumRows) || 0);
}

/** Empty rows after the data so a short page keeps the height of a full one. */
export function fillerRowCount(minimumRows: number, rowCount: number): number {
  return Math.max(0, (Math.floor(minimumRows) || 0) - rowCount);
}

/** What a cell shows without a template: the row's property, or nothing. */
export function cellText(row: unknown, key: string): string {
  if (typeof row !== 'object' || row === null) return '';
  const value = (row as Record<string, unknown>)[key];
  return value === null || value === undefined ? '' : String(value);
}

/** The row's identity: its `prop` when it has one, else its position. */
export function rowIdentity(row: unknown, index: number, prop: string): unknown {
  if (typeof row === 'object' && row !== null) {
    const value = (row as Record<string, unknown>)[prop];
    if (value !== null && value !== undefined) return value;
  }
  return `#${index}`;
}

export function countArray(n: number): number[] {
  return Array.from({ length: n }, (_, i) => i);
}
