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

/** What a figure that has not been read yet shows in its place. */
export const unreadFigure = '—';

/** A figure as text with its suffix ("87%"), or the placeholder while it has not been read. */
export function figureText(value: number | null | undefined, suffix = ''): string {
  return value === null || value === undefined ? unreadFigure : `${value}${suffix}`;
}
