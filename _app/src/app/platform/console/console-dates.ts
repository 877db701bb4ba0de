import { formatDate, formatDateTime, toLocalDate } from '../../shared/format/date';

const two = (n: number) => String(n).padStart(2, '0');

/** The console's dates: dd/MM/yyyy, with HH:mm or HH:mm:ss, local time; `fallback` when absent. */
export function consoleDate(value: unknown, fallback: string): string {
  return formatDate(value, fallback);
}

export function consoleDateTime(value: unknown, fallback: string, seconds = false): string {
  if (!seconds) return formatDateTime(value, fallback);
  const date = toLocalDate(value);
  return date ? `${formatDateTime(date)}:${two(date.getSeconds())}` : fallback;
}
