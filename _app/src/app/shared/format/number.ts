// Numbers as the screens show them: Brazilian reais, quantities, sizes and shares in pt-BR.

const LOCALE = 'pt-BR';

const brl = new Intl.NumberFormat(LOCALE, { style: 'currency', currency: 'BRL' });
const quantity = new Intl.NumberFormat(LOCALE, {
  maximumFractionDigits: 3,
  useGrouping: false,
});
const percent = new Intl.NumberFormat(LOCALE, {
  maximumFractionDigits: 1,
});

/** A finite number from an API value (numbers, numeric texts); `fallback` otherwise. */
export function toNumber(value: unknown, fallback = 0): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : fallback;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : fallback;
  }
  return fallback;
}

/** R$ 1.234,56 (absent or unreadable values count as 0). */
export function formatBRL(value: unknown): string {
  return brl.format(toNumber(value));
}

/** At most three decimals, no trailing zeros: 2, 1,5, 0,125. */
export function formatQuantity(value: unknown): string {
  const n = toNumber(value);
  return quantity.format(n).replace(/^-(0(,0*)?)$/, '$1');
}

const SIZE_UNITS = ['B', 'KB', 'MB', 'GB'] as const;
const size = new Intl.NumberFormat(LOCALE, { maximumFractionDigits: 1, useGrouping: false });

/** 0 or unreadable gives "0 B"; else the largest unit not above the size, one decimal: 1,5 KB. */
export function formatBytes(bytes: unknown): string {
  let value = toNumber(bytes);
  if (value <= 0) return '0 B';
  let unit = 0;
  while (value >= 1024 && unit < SIZE_UNITS.length - 1) {
    value /= 1024;
    unit++;
  }
  return `${size.format(Number(value.toFixed(1)))} ${SIZE_UNITS[unit]}`;
}

/** A file's size in kibibytes with one decimal: 12,5 KiB. */
export function formatKibibytes(bytes: unknown): string {
  return `${(Math.max(0, toNumber(bytes)) / 1024).toFixed(1).replace('.', ',')} KiB`;
}

/** A percentage with at most one decimal: 2,5%. */
export function formatPercent(value: unknown): string {
  const n = toNumber(value);
  return `${percent.format(n).replace(/^-(0(,0*)?)$/, '$1')}%`;
}

/** `part` as a percentage of `whole` (0 when `whole` is 0): 2,5%. */
export function formatShare(part: unknown, whole: unknown): string {
  const total = toNumber(whole);
  return formatPercent(total === 0 ? 0 : (toNumber(part) / total) * 100);
}
