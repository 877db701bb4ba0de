/** One line of the data-quality panel. */
export interface HealthItem {
  /** The figure and its noun, such as a count of records. */
  label: string;
  /** What the records lack. */
  detail: string;
}

/** "01", "02", … for the item at a zero-based position. */
export function healthOrdinal(position: number): string {
  return String(position + 1).padStart(2, '0');
}

/** "<n> alteração protegida" for one, else the plural. */
export function pendingChangesText(count: number): string {
  return `${count} ${count === 1 ? 'alteração protegida' : 'alterações protegidas'}`;
}
