import type { Supplier, SupplierInput } from '../core/api/supplier.models';
import { toNumber } from '../shared/format';

/** The nine writable fields of a supplier, blank, as the quick dialog and the record page start. */
export const emptySupplierForm = (): SupplierInput => ({
  legal_name: '',
  trade_name: '',
  tax_id: '',
  email: '',
  phone: '',
  website: '',
  payment_terms_days: 0,
  status: 'active',
  notes: '',
});

/** The nine writable fields of a stored supplier, absent ones blank. */
export function supplierFormOf(supplier: Supplier | null | undefined): SupplierInput {
  if (!supplier) return emptySupplierForm();
  return {
    legal_name: supplier.legal_name ?? '',
    trade_name: supplier.trade_name ?? '',
    tax_id: supplier.tax_id ?? '',
    email: supplier.email ?? '',
    phone: supplier.phone ?? '',
    website: supplier.website ?? '',
    payment_terms_days: toNumber(supplier.payment_terms_days),
    status: supplier.status ?? 'active',
    notes: supplier.notes ?? '',
  };
}
