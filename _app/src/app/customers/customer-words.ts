// Server keys shown to the user read as pt-BR words; an unknown key is shown as it came.
import { consentPurposes, consentStatuses } from './customer-consents';
import { customerFieldOptions } from './customer-form-layout';

interface Option {
  readonly value: string;
  readonly label: string;
}

function labelOf(options: readonly Option[] | undefined, value: unknown): string {
  const key = String(value ?? '');
  return options?.find((o) => o.value === key)?.label ?? key;
}

export const customerStatusLabel = (value: unknown): string =>
  labelOf(customerFieldOptions['core:status'], value);

export const classificationLabel = (value: unknown): string =>
  labelOf(customerFieldOptions['core:data_classification'], value);

export const purposeLabel = (value: unknown): string => labelOf(consentPurposes, value);

export const consentStatusLabel = (value: unknown): string => labelOf(consentStatuses, value);

const historyEntities: Readonly<Record<string, string>> = {
  customer: 'cliente',
  customer_contact: 'contato',
  contact: 'contato',
  customer_address: 'endereço',
  address: 'endereço',
  customer_document: 'documento',
  document: 'documento',
  customer_identifier: 'identificador',
  identifier: 'identificador',
  customer_consent: 'consentimento',
  consent: 'consentimento',
  customer_note: 'nota',
  note: 'nota',
  custom_field_value: 'campo personalizado',
};

const historyActions: Readonly<Record<string, string>> = {
  create: 'criação',
  created: 'criação',
  update: 'alteração',
  updated: 'alteração',
  delete: 'exclusão',
  deleted: 'exclusão',
  archive: 'arquivamento',
  archived: 'arquivamento',
  restore: 'restauração',
  restored: 'restauração',
};

export function historyEntityLabel(value: unknown): string {
  const key = String(value ?? '');
  return historyEntities[key] ?? key;
}

/** The history line's heading; a row without an action reads "alteração". */
export function historyActionLabel(value: unknown): string {
  const key = String(value ?? '');
  return key ? (historyActions[key] ?? key) : 'alteração';
}
