// Small helpers the composer's templates share.
import { Cents, formatCentsBRL, toCents } from '../../shared/format/money';

/** The text of the input or select an event came from. */
export const eventValue = (event: Event): string =>
  (event.target as HTMLInputElement | HTMLSelectElement | null)?.value ?? '';

export const brl = (cents: Cents): string => formatCentsBRL(cents);
export const brlWhole = (cents: Cents): string => formatCentsBRL(cents, 0);
/** An amount kept in reais (a line's price, a payment) shown in reais. */
export const reais = (value: number): string => formatCentsBRL(toCents(value));
