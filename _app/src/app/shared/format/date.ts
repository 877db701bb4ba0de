// Dates as the screens show them, in the machine's local time zone.

const DATE_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;

/** A `Date` for an API value; `YYYY-MM-DD` is a calendar day, not UTC midnight. */
export function toLocalDate(value: unknown): Date | null {
  if (value === null || value === undefined || value === '') return null;
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? null : value;
  if (typeof value === 'string') {
    const day = DATE_ONLY.exec(value.trim());
    if (day) return new Date(Number(day[1]), Number(day[2]) - 1, Number(day[3]));
  }
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

const two = (n: number) => String(n).padStart(2, '0');

/** dd/MM/yyyy, or `fallback` for an absent or unreadable value. */
export function formatDate(value: unknown, fallback = ''): string {
  const date = toLocalDate(value);
  if (!date) return fallback;
  return `${two(date.getDate())}/${two(date.getMonth() + 1)}/${date.getFullYear()}`;
}

/** HH:mm, or `fallback`. */
export function formatTime(value: unknown, fallback = ''): string {
  const date = toLocalDate(value);
  if (!date) return fallback;
  return `${two(date.getHours())}:${two(date.getMinutes())}`;
}

/** dd/MM/yyyy HH:mm (the separator between date and time is the caller's), or `fallback`. */
export function formatDateTime(value: unknown, fallback = '', separator = ' '): string {
  const date = toLocalDate(value);
  if (!date) return fallback;
  return `${formatDate(date)}${separator}${formatTime(date)}`;
}
