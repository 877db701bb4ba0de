import type { Supplier } from '../core/api/supplier.models';

/** The trade name when it has one, else the legal name. */
export function supplierDisplayName(
  supplier: Pick<Supplier, 'trade_name' | 'legal_name'> | null | undefined,
): string {
  const trade = (supplier?.trade_name ?? '').trim();
  return trade || (supplier?.legal_name ?? '');
}

export type SupplierTone = 'pending' | 'active' | 'inactive' | 'archived';

/** "ARQUIVADO" wins over the status. */
export function supplierStatusText(supplier: Pick<Supplier, 'is_archived' | 'status'>): string {
  if (supplier.is_archived) return 'ARQUIVADO';
  return supplier.status === 'active' ? 'ATIVO' : 'INATIVO';
}

/** Terms of 0 days or none at all are still to be agreed. */
export function hasTerms(days: unknown): boolean {
  return days !== null && days !== undefined && days !== '' && Number(days) !== 0;
}

export function paymentTermsText(days: unknown): string {
  return hasTerms(days) ? `${days} dias` : 'A definir';
}

/** A website may be a link only over http or https; anything else stays text. */
export function safeWebsiteUrl(website: string | null | undefined): string | null {
  const text = (website ?? '').trim();
  if (!text) return null;
  try {
    const url = new URL(text);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
  } catch {
    return null;
  }
}

const blank = (value: unknown) => typeof value !== 'string' || value.trim() === '';

export const hasNoTaxId = (s: Supplier) => blank(s.tax_id);
export const hasNoContact = (s: Supplier) => blank(s.email) && blank(s.phone);
export const hasNoTerms = (s: Supplier) => !hasTerms(s.payment_terms_days);
export const isActiveSupplier = (s: Supplier) => !s.is_archived && s.status === 'active';
