// Numbers as people type them: "15,50" and "1.234,56" in Portuguese and Spanish, "1,234.56" in
// English, and a lone point or comma read as the decimal mark when it cannot be a thousands mark.

/** The locales whose separators the parser knows. */
export type DecimalLocale = 'pt-BR' | 'en' | 'es';

/** The largest amount in cents that integer arithmetic keeps exact. */
export const MAX_EXACT_CENTS = Number.MAX_SAFE_INTEGER;
/** The largest amount in reais whose cents stay exact. */
export const MAX_AMOUNT = Math.floor(MAX_EXACT_CENTS / 100);

export type DecimalReading =
  | { kind: 'empty' }
  | { kind: 'number'; value: number }
  | { kind: 'unreadable' }
  | { kind: 'decimals' }
  | { kind: 'tooLarge' };

const separators: Record<DecimalLocale, { decimal: string; group: string }> = {
  'pt-BR': { decimal: ',', group: '.' },
  es: { decimal: ',', group: '.' },
  en: { decimal: '.', group: ',' },
};

/**
 * Whether digit runs split by a thousands mark are well formed ("1", "234", "567"). A first run
 * of nothing but zeros groups no thousands: "0.500" is no 500.
 */
function groupsAreWellFormed(parts: readonly string[]): boolean {
  return (
    parts.length > 1 &&
    /^[1-9]\d{0,2}$/.test(parts[0]) &&
    parts.slice(1).every((p) => /^\d{3}$/.test(p))
  );
}

/** The whole and fraction digits of a typed number without sign, or null when unreadable. */
function digitsOf(body: string, locale: DecimalLocale): { whole: string; fraction: string } | null {
  const { decimal, group } = separators[locale];
  if (!/^[\d.,]+$/.test(body)) return null;
  const hasDecimal = body.includes(decimal);
  const hasGroup = body.includes(group);
  if (hasDecimal && hasGroup) {
    // Both marks: the locale's order only ("1.234,56" in Portuguese, "1,234.56" in English).
    const [whole, fraction, ...rest] = body.split(decimal);
    if (rest.length || !groupsAreWellFormed(whole.split(group)) || !/^\d+$/.test(fraction))
      return null;
    return { whole: whole.split(group).join(''), fraction };
  }
  if (hasDecimal) {
    const [whole, fraction, ...rest] = body.split(decimal);
    if (rest.length || !/^\d*$/.test(whole) || !/^\d*$/.test(fraction)) return null;
    if (whole === '' && fraction === '') return null;
    return { whole, fraction };
  }
  if (hasGroup) {
    const parts = body.split(group);
    if (groupsAreWellFormed(parts)) return { whole: parts.join(''), fraction: '' };
    // A single mark not followed by three digits is a decimal mark ("15.50" in Portuguese). Three
    // digits after it that cannot be thousands ("0.500", "0.005") are left unread rather than
    // guessed at, since either reading may be what was meant.
    if (parts.length === 2 && /^\d*$/.test(parts[0]) && /^\d{1,2}$|^\d{4,}$/.test(parts[1]))
      return { whole: parts[0], fraction: parts[1] };
    return null;
  }
  return /^\d+$/.test(body) ? { whole: body, fraction: '' } : null;
}

/**
 * Reads a typed number. Blank text is `empty`; more decimals than `decimals` is `decimals`; a
 * value whose smallest unit no longer counts exactly is `tooLarge`.
 */
export function readDecimal(text: string, locale: DecimalLocale, decimals = 2): DecimalReading {
  // Blanks around the number are dropped; one inside it is no thousands mark ("15 50").
  const compact = text.trim();
  if (compact === '') return { kind: 'empty' };
  if (/\s/.test(compact)) return { kind: 'unreadable' };
  const sign = compact[0] === '-' ? -1 : 1;
  const body = compact[0] === '-' || compact[0] === '+' ? compact.slice(1) : compact;
  const digits = digitsOf(body, locale);
  if (!digits) return { kind: 'unreadable' };
  const fraction = digits.fraction.replace(/0+$/, '');
  if (fraction.length > decimals) return { kind: 'decimals' };
  const whole = digits.whole.replace(/^0+(?=\d)/, '') || '0';
  if (whole.length + decimals > 15 && BigInt(whole) * 10n ** BigInt(decimals) > MAX_EXACT_CENTS)
    return { kind: 'tooLarge' };
  const value = Number(`${whole}.${fraction || '0'}`) * sign;
  return { kind: 'number', value: value === 0 ? 0 : value };
}

/** A stored number for a number field (the service may send it as text), or null. */
export function storedNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'string' || value.trim() === '') return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : null;
}

/** A number as the field writes it back: the locale's decimal mark, no grouping. */
export function decimalText(value: number | null, locale: DecimalLocale, decimals = 2): string {
  if (value === null || !Number.isFinite(value)) return '';
  return new Intl.NumberFormat(locale === 'en' ? 'en-US' : locale, {
    maximumFractionDigits: decimals,
    useGrouping: false,
  }).format(value);
}

export interface DecimalRange {
  min?: number;
  max?: number;
  /** Zero is refused too (quantities). */
  positive?: boolean;
}

export type RangeProblem = 'belowMin' | 'aboveMax' | 'notPositive';

/** Why a value falls outside its range, or null when it does not. */
export function rangeProblem(value: number, range: DecimalRange): RangeProblem | null {
  if (range.positive && value <= 0) return 'notPositive';
  if (range.min !== undefined && value < range.min) return 'belowMin';
  if (range.max !== undefined && value > range.max) return 'aboveMax';
  return null;
}

/** The largest whole quantity whose line total in cents stays exact at a unit price. */
export function maxQuantityFor(unitPrice: number): number {
  const unitCents = Math.round(Math.abs(unitPrice) * 100);
  return unitCents > 1 ? Math.floor(MAX_EXACT_CENTS / unitCents) : MAX_EXACT_CENTS;
}
