import { PostalAddress } from './address.models';
import { CustomFieldType } from './custom-field.models';

export type CustomerBaseType = 'individual' | 'business';
export type CustomerStatus = 'pending' | 'active' | 'inactive' | 'blocked' | 'archived';
export type DataClassification = 'public' | 'internal' | 'personal' | 'sensitive' | 'restricted';

export interface CustomerIdentifier {
  id?: number;
  country_code?: string;
  identifier_type?: 'cpf' | 'cnpj' | 'rut' | 'ruc' | 'nit' | 'rfc';
  /** Masked in lists; `revealIdentifier` answers it whole. */
  value?: string;
  is_primary?: boolean;
  is_verified?: boolean;
}

export interface CustomerContact {
  id?: number;
  name?: string;
  email?: string;
  phone?: string;
  mobile?: string;
  role?: string;
  department?: string;
  is_primary?: boolean;
}

export interface CustomerAddress extends PostalAddress {
  address_type?: 'home' | 'work' | 'other';
}

export interface Customer {
  id?: number;
  display_name?: string;
  legal_name?: string;
  trade_name?: string;
  base_type?: CustomerBaseType;
  country_code?: string;
  status?: CustomerStatus;
  data_classification?: DataClassification;
  processing_purpose?: string;
  data_origin?: string;
  legal_basis?: string;
  legal_hold?: boolean;
  metadata?: Record<string, unknown>;
  /** Write only: the fiscal document typed in the form, stored as the primary identifier. */
  primary_identifier?: string;
  created_at?: string;
  updated_at?: string;
  /** Filled by `hydrate`. */
  primaryIdentifier?: CustomerIdentifier | null;
  primaryContact?: CustomerContact | null;
  primaryAddress?: CustomerAddress | null;
}

export interface CustomerRelationship {
  id?: number;
  target_customer_id?: number;
  relationship_type?: 'parent' | 'guardian' | 'spouse' | 'representative';
}

export interface CustomerNote {
  id?: number;
  content?: string;
  /** Older records. */
  body?: string;
  is_pinned?: boolean;
  created_at?: string;
}

export interface CustomerTypeLink {
  id?: number;
  customer_type_id?: number;
}

export interface CustomerTagLink {
  id?: number;
  tag_id?: number;
}

export interface CustomerAuditEntry {
  action?: string;
  user_id?: number;
  entity?: string;
  entity_type?: string;
  created_at?: string;
}

export type ConsentPurpose =
  'customer_management' | 'marketing' | 'analytics' | 'profiling' | 'third_party_sharing';

export interface CustomerConsent {
  purpose?: ConsentPurpose;
  status?: 'granted' | 'revoked';
  version?: string;
  source?: string;
}

export interface CustomerType {
  id?: number;
  code?: string;
  name?: string;
  description?: string;
  base_type?: CustomerBaseType;
  country_code?: string;
  is_active?: boolean;
}

export interface CustomerTag {
  id?: number;
  name?: string;
  description?: string;
}

export interface CustomerCustomField {
  id?: number;
  code?: string;
  name?: string;
  description?: string;
  field_type?: CustomFieldType;
  is_required?: boolean;
  is_unique?: boolean;
  is_active?: boolean;
  data_classification?: DataClassification;
}

/** Sub-resources of one customer. */
export type CustomerRelated =
  'types' | 'identifiers' | 'addresses' | 'contacts' | 'tags' | 'relationships' | 'notes' | 'audit';

/** Organization-wide customer registries. */
export type CustomerRegistry = 'customer-types' | 'tags' | 'custom-fields';

/** `pending`, `processing`, `completed`; any other status means failed. */
export interface TransferJob {
  id: number | string;
  status: string;
  total_records?: number;
  processed_records?: number;
  success_records?: number;
  error_records?: number;
}

export interface ExportColumn {
  key: string;
  label: string;
}

export interface ImportPreview {
  headers: string[];
  preview: Record<string, string>[];
}
