// The editable customer: how a form field's value is routed, what a write body may carry,
// and how a failed save reads.
import { readApiError } from '../core/api/api-error';
import { CustomFieldValue } from '../core/api/custom-field.models';
import { Customer } from '../core/api/customer.models';
import { CustomerFormField } from './customer-form-layout';

export interface CustomerFormModel {
  display_name: string;
  status: string;
  data_classification: string;
  processing_purpose: string;
  data_origin: string;
  legal_basis: string;
  legal_hold: boolean;
  metadata: Record<string, unknown>;
  base_type: string;
  country_code: string;
  legal_name: string;
  trade_name: string;
  primary_identifier?: string;
  [key: string]: unknown;
}

export function newCustomerForm(): CustomerFormModel {
  return {
    status: 'active',
    data_classification: 'internal',
    legal_hold: false,
    metadata: {},
    base_type: 'individual',
    country_code: 'BR',
    display_name: '',
    processing_purpose: '',
    data_origin: '',
    legal_basis: '',
    legal_name: '',
    trade_name: '',
  };
}

export function customerFormFrom(record: Customer): CustomerFormModel {
  return {
    display_name: record.display_name ?? '',
    status: record.status ?? '',
    data_classification: record.data_classification ?? '',
    processing_purpose: record.processing_purpose ?? '',
    data_origin: record.data_origin ?? '',
    legal_basis: record.legal_basis ?? '',
    legal_hold: record.legal_hold === true,
    metadata: record.metadata ?? {},
    base_type: record.base_type ?? '',
    country_code: record.country_code ?? '',
    legal_name: record.legal_name ?? '',
    trade_name: record.trade_name ?? '',
  };
}

export interface CustomerFormSources {
  form: () => CustomerFormModel | null;
  customValues: () => Readonly<Record<string, unknown>>;
  identifierValue: () => string;
  setFormField: (key: string, value: unknown) => void;
  setCustomValue: (key: string, value: unknown) => void;
  setIdentifier: (value: string) => void;
}

export function readCustomerField(field: CustomerFormField, sources: CustomerFormSources): unknown {
  if (field.isCustom) return sources.customValues()[field.key] ?? '';
  if (field.key === 'identifier') return sources.identifierValue();
  return sources.form()?.[field.key] ?? '';
}

export function writeCustomerField(
  field: CustomerFormField,
  value: unknown,
  sources: CustomerFormSources,
): void {
  if (field.isCustom) sources.setCustomValue(field.key, value);
  else if (field.key === 'identifier')
    sources.setIdentifier(value === null || value === undefined ? '' : String(value));
  else sources.setFormField(field.key, value);
}

export const customerWritableKeys = [
  'display_name',
  'status',
  'data_classification',
  'processing_purpose',
  'data_origin',
  'legal_basis',
  'legal_hold',
  'metadata',
  'base_type',
  'country_code',
  'legal_name',
  'trade_name',
  'primary_identifier',
] as const;

export function pickCustomerPayload(form: Readonly<Record<string, unknown>>): Partial<Customer> {
  const body: Record<string, unknown> = {};
  for (const key of customerWritableKeys) {
    if (Object.hasOwn(form, key)) body[key] = form[key];
  }
  return body as Partial<Customer>;
}

/**
 * The record body with the fiscal document the user typed: sent (trimmed) as
 * `primary_identifier` only when it is not blank and differs from the value shown when the
 * form opened, so a masked value read from the server is never written back.
 */
export function customerSaveBody(
  form: CustomerFormModel,
  typedIdentifier: string,
  shownIdentifier: string,
): Partial<Customer> {
  const body = pickCustomerPayload(form) as Record<string, unknown>;
  delete body['primary_identifier'];
  const typed = typedIdentifier.trim();
  if (typed !== '' && typed !== shownIdentifier.trim()) body['primary_identifier'] = typed;
  return body as Partial<Customer>;
}

/**
 * An edit from a list row sends only the keys the row held or the user changed, so a field
 * the list left out (a legal hold, the metadata) is never cleared by a default.
 */
export function heldOrChangedBody(
  body: Partial<Customer>,
  row: object,
  opened: object,
): Partial<Customer> {
  const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);
  return Object.fromEntries(
    Object.entries(body).filter(
      ([key, value]) =>
        key === 'primary_identifier' ||
        Object.hasOwn(row, key) ||
        !same(value, (opened as Record<string, unknown>)[key]),
    ),
  ) as Partial<Customer>;
}

// ---- Errors ----

export const customerSaveFallback = 'Não foi possível salvar o cliente.';

export function readCustomerApiError(error: unknown, fallback = customerSaveFallback): string {
  const reading = readApiError(error);
  const parts = Object.entries(reading.fields ?? {})
    .filter(([, value]) => value !== null && value !== undefined && String(value).trim() !== '')
    .map(
      ([field, value]) => `${field}: ${Array.isArray(value) ? value.join(', ') : String(value)}`,
    );
  if (parts.length > 0) return parts.join(' · ');
  const message = reading.detail ?? reading.text ?? reading.message ?? reading.own;
  if (message) return message;
  switch (reading.status) {
    case 403:
      return 'Você não tem permissão para salvar clientes.';
    case 409:
      return 'Já existe um registro com este código.';
    case 422:
      return 'Dados inválidos. Revise os campos destacados.';
    case 0:
      return 'Sem conexão com o servidor.';
  }
  return fallback;
}

/** The values answered by the custom-field endpoint, keyed `custom:<id>`. */
export function customValuesFrom(
  values: readonly CustomFieldValue[] | null | undefined,
): Record<string, unknown> {
  const map: Record<string, unknown> = {};
  for (const value of values ?? []) {
    if (value?.custom_field_id === undefined || value?.custom_field_id === null) continue;
    map[`custom:${value.custom_field_id}`] = value.value ?? '';
  }
  return map;
}
