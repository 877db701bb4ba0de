import { PostalAddress } from './address.models';

export interface SupplierInput {
  legal_name?: string;
  trade_name?: string;
  tax_id?: string;
  email?: string;
  phone?: string;
  website?: string;
  payment_terms_days?: number | null;
  status?: string;
  notes?: string;
}

export interface Supplier extends SupplierInput {
  id?: number;
  is_archived?: boolean;
  created_at?: string;
  updated_at?: string;
}

export interface SupplierContact {
  id?: number;
  name?: string;
  email?: string;
  phone?: string;
  role?: string;
  is_primary?: boolean;
}

export interface SupplierAddress extends PostalAddress {
  label?: string;
}

export interface SupplierBankAccount {
  id?: number;
  bank_name?: string;
  account_holder?: string;
  document?: string;
  branch?: string;
  account_number?: string;
  pix_key?: string;
  is_primary?: boolean;
}

export type SupplierRelated = 'contacts' | 'addresses' | 'bank-accounts';

/** Inside `data` of a bulk answer. */
export interface SupplierBulkResult {
  deleted?: number;
  blocked?: unknown[];
  affected?: number;
}
