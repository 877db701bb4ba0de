import type { RecordId } from '../core/api/api-envelopes';

/** A stored platform setting. */
export interface SettingEntry {
  key: string;
  value: Record<string, unknown>;
  module_name: string;
}

export type MailTransport = 'smtp' | 'resend';

export interface MailTransportInfo {
  transport: MailTransport;
  resend_available: boolean;
}

/** SMTP settings as the server shows them (never the password). */
export interface SmtpSettings {
  host?: string;
  port?: number;
  username?: string;
  from_email?: string;
}

/** SMTP settings as sent; the password is left out when it was not typed again. */
export interface SmtpSettingsBody {
  enabled: true;
  host: string;
  port: number;
  username: string;
  password?: string;
  from_email: string;
  from_name: string;
  tls_mode: 'starttls';
}

export interface ResendSettings {
  from?: string;
}

export interface ResendSettingsBody {
  from: string;
  from_name: string;
  api_key?: string;
}

/** The console lists' envelope; missing members count as empty, 0 and the requested page. */
export interface ConsolePage<T> {
  data?: T[];
  total?: number;
  page?: number;
}

export type UserStatus = 'pending' | 'active' | 'suspended';

/** A user as the users list sends it, before cleaning. */
export interface PlatformUserRecord {
  id: RecordId;
  first_name?: unknown;
  last_name?: unknown;
  email?: unknown;
  phone?: unknown;
  language?: unknown;
  created_at?: unknown;
  email_verified_at?: unknown;
  status?: string | null;
  avatar_url?: string | null;
  photo_url?: string | null;
}

/** A user row, cleaned on arrival. */
export interface PlatformUser {
  id: RecordId;
  first_name: string;
  last_name: string;
  email: string;
  phone: string | null;
  language?: string;
  created_at?: string;
  email_verified_at: string | null;
  status: string;
  avatar_url?: string | null;
  photo_url?: string | null;
}

export interface UserUpdateBody {
  first_name: string;
  last_name: string;
  email: string;
  phone: string | null;
}

export interface InvitationBody {
  first_name: string;
  last_name: string;
  email: string;
}

export interface PlatformOrganization {
  id: RecordId;
  name: string;
  slug: string;
  created_at?: string;
  updated_at?: string;
}

export interface OrganizationBody {
  name: string;
  slug: string;
}

/** A feedback as the console writes it; status and answer only when editing. */
export interface FeedbackBody {
  type: string;
  message: string;
  status?: string;
  admin_response?: string;
}

export interface PlatformModule {
  key: string;
  name: string;
  description?: string;
  type?: string;
  version?: string;
  status?: string;
}

export interface BusinessType {
  id: number;
  code: string;
  name: string;
  description?: string;
  is_active: boolean;
}

export interface BusinessTypeBody {
  code: string;
  name: string;
  description: string;
  is_active: boolean;
}

export const fieldTypes = [
  'text',
  'textarea',
  'number',
  'date',
  'email',
  'phone',
  'boolean',
  'select',
  'multiselect',
  'file',
] as const;
export type DataModelFieldType = (typeof fieldTypes)[number];

export interface FieldOption {
  label: string;
  value: string;
}

export interface DataModelField {
  key: string;
  label: string;
  type: DataModelFieldType;
  required: boolean;
  shared: boolean;
  options?: FieldOption[];
  storage?: string;
  accept?: string;
  multiple?: boolean;
}

export interface DataModelSection {
  key: string;
  name: string;
  fields: DataModelField[];
}

export type DataModelStatus = 'draft' | 'published' | 'archived';

export interface DataModel {
  id?: number;
  business_type_id: number;
  business_type_name?: string;
  domain_key: string;
  code: string;
  name: string;
  description: string;
  status: DataModelStatus;
  version?: number | string;
  definition: { sections: DataModelSection[] };
}

export type DataModelBody = Omit<DataModel, 'id' | 'business_type_name' | 'version'>;
