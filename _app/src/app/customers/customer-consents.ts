// The purposes a customer consents to, and the body that records a consent.
import { ConsentPurpose, CustomerConsent } from '../core/api/customer.models';
import { FieldOption, fieldOptions } from './customer-form-layout';

export const consentPurposes: readonly { value: ConsentPurpose; label: string }[] = [
  { value: 'customer_management', label: 'Gestão do cliente' },
  { value: 'marketing', label: 'Marketing' },
  { value: 'analytics', label: 'Análise' },
  { value: 'profiling', label: 'Perfilamento' },
  { value: 'third_party_sharing', label: 'Compartilhamento com terceiros' },
];

export const consentStatuses: readonly FieldOption[] = fieldOptions([
  ['granted', 'Concedido'],
  ['revoked', 'Revogado'],
]);

export function consentIsGranted(consent: CustomerConsent | null | undefined): boolean {
  return !!consent && String(consent.status ?? '').toLowerCase() === 'granted';
}

export function buildConsentBody(
  purpose: string,
  status: string,
  version = '1.0',
  source = 'ui',
): CustomerConsent {
  const body: CustomerConsent = { version, source };
  if (consentPurposes.some((p) => p.value === purpose)) body.purpose = purpose as ConsentPurpose;
  if (status === 'granted' || status === 'revoked') body.status = status;
  return body;
}
