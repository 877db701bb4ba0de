/**
 * The welcome line's date: full weekday, " · ", two-digit day, abbreviated month without its
 * point and the year, upper-cased, in the locale's language.
 */
export function welcomeDate(date: Date, intlTag: string): string {
  const part = (options: Intl.DateTimeFormatOptions) =>
    new Intl.DateTimeFormat(intlTag, options).format(date);
  const weekday = part({ weekday: 'long' });
  const day = part({ day: '2-digit' });
  const month = part({ month: 'short' }).replace(/\./g, '');
  const year = part({ year: 'numeric' });
  return `${weekday} · ${day} ${month} ${year}`.toLocaleUpperCase(intlTag);
}

/** Hours, minutes and seconds of the local time, two digits each. */
export function clockText(date: Date): string {
  const two = (value: number) => String(value).padStart(2, '0');
  return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
}

/** The name up to its first blank, or the placeholder. */
export function firstName(name: string | null | undefined, placeholder: string): string {
  const first = (name ?? '').trim().split(/\s+/)[0];
  return first || placeholder;
}
