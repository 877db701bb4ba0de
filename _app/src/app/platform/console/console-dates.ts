const two = (n: number) => String(n).padStart(2, '0');

function dateOf(value: unknown): Date | null {
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  if (value === '') return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** dd/MM/yyyy in local time; null when the value is no date. */
export function consoleDate(value: unknown): string | null {
  const d = dateOf(value);
  return d ? `${two(d.getDate())}/${two(d.getMonth() + 1)}/${d.getFullYear()}` : null;
}

/** dd/MM/yyyy HH:mm (or HH:mm:ss) in local time, 24-hour clock; null when the value is no date. */
export function consoleDateTime(value: unknown, withSeconds = false): string | null {
  const d = dateOf(value);
  if (!d) return null;
  const time = `${two(d.getHours())}:${two(d.getMinutes())}${withSeconds ? `:${two(d.getSeconds())}` : ''}`;
  return `${consoleDate(value)} ${time}`;
}
