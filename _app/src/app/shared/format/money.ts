// Money in whole cents. Amounts arrive as API numbers or decimal texts and are turned into cents
// once; every later sum is exact integer arithmetic, so the parts shown always add up to the total.
import { formatBRL, toNumber } from './number';

/** An amount in whole cents (an integer). */
export type Cents = number;

/** Rounds half away from zero; values a float hair from a half count as that half. */
export function roundHalfAway(value: number): number {
  if (!Number.isFinite(value)) return 0;
  const abs = Math.abs(value);
  const floor = Math.floor(abs);
  const fraction = abs - floor;
  const up = fraction >= 0.5 || 0.5 - fraction < 1e-9 * Math.max(1, abs);
  const rounded = up ? floor + 1 : floor;
  return value < 0 ? -rounded : rounded;
}

/** Rounds to a number of decimals, half away from zero (1.005 gives 1.01). */
export function roundTo(value: number, decimals: number): number {
  const scale = 10 ** decimals;
  return roundHalfAway(value * scale) / scale;
}

/** A number from an API value or a typed decimal, also with a decimal comma ("12,5"); else 0. */
export function decimalValue(value: unknown): number {
  const text = typeof value === 'string' ? value.trim() : value;
  if (typeof text === 'string' && text.includes(',') && !text.includes('.')) {
    return toNumber(text.replace(',', '.'));
  }
  return toNumber(text);
}

/** Reais (number or decimal text) to whole cents, half away from zero. */
export function toCents(value: unknown): Cents {
  return roundHalfAway(decimalValue(value) * 100);
}

/** Whole cents back to reais, for the API's number fields. */
export function fromCents(cents: Cents): number {
  return cents / 100;
}

/** A percentage of an amount, in whole cents, half away from zero. */
export function percentOf(cents: Cents, percent: number): Cents {
  return roundHalfAway((cents * percent) / 100);
}

/** Cents as a text with two decimals and a decimal point ("1234.50"), for stored notes. */
export function centsText(cents: Cents): string {
  const sign = cents < 0 ? '-' : '';
  const abs = Math.abs(Math.trunc(cents));
  return `${sign}${Math.floor(abs / 100)}.${String(abs % 100).padStart(2, '0')}`;
}

/** The sign-aware remaining amount counts from one cent: "at least" 1 cent is due. */
export const isDue = (remaining: Cents): boolean => remaining >= 1;
/** More than one cent missing or over refuses a save. */
export const beyondOneCent = (remaining: Cents): boolean => Math.abs(remaining) > 1;

/**
 * Spreads a discount over parts by weight (their gross amounts), in whole cents: each part takes
 * its proportional share, never more than its cap (a part cannot go below 0; what it cannot take
 * goes to the others), and leftover cents go to the largest remainders. The shares add up to the
 * discount, or to the sum of the caps when the discount is larger.
 */
export function spreadCents(
  discount: Cents,
  weights: readonly Cents[],
  caps: readonly Cents[],
): Cents[] {
  const shares = weights.map(() => 0);
  let parts: number[] = [];
  let capacity = 0;
  caps.forEach((cap, i) => {
    if (cap > 0) {
      parts.push(i);
      capacity += cap;
    }
  });
  let remaining = Math.min(Math.max(0, Math.trunc(discount)), capacity);
  const exact = new Float64Array(weights.length);
  while (remaining > 0 && parts.length) {
    let total = 0;
    for (const i of parts) total += Math.max(0, weights[i]);
    // Parts without weight share evenly when no open part has any.
    const even = total <= 0;
    for (const i of parts) {
      exact[i] = (remaining * (even ? 1 : Math.max(0, weights[i]))) / (even ? parts.length : total);
    }
    const under = parts.filter((i) => exact[i] < caps[i]);
    if (under.length < parts.length) {
      for (const i of parts) {
        if (exact[i] < caps[i]) continue;
        shares[i] = caps[i];
        remaining -= caps[i];
      }
      parts = under;
      continue;
    }
    let given = 0;
    for (const i of parts) {
      shares[i] = Math.floor(exact[i]);
      given += shares[i];
    }
    const rest = (i: number) => exact[i] - shares[i];
    parts.sort((a, b) => rest(b) - rest(a) || a - b);
    for (let k = 0; k < remaining - given; k++) shares[parts[k]] += 1;
    remaining = 0;
  }
  return shares;
}

const wholeBRL = new Intl.NumberFormat('pt-BR', {
  style: 'currency',
  currency: 'BRL',
  maximumFractionDigits: 0,
  minimumFractionDigits: 0,
});

/** Cents shown in reais: "R$ 1.234,56", or without decimals ("R$ 1.235") for summaries. */
export function formatCentsBRL(cents: Cents, decimals: 0 | 2 = 2): string {
  return decimals === 0 ? wholeBRL.format(fromCents(cents)) : formatBRL(fromCents(cents));
}
