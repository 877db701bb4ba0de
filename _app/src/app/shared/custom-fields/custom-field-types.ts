import { CustomFieldType } from '../../core/api/custom-field.models';

export type {
  CustomFieldDefinition,
  CustomFieldType,
  CustomFieldValue,
  CustomFieldValueData,
} from '../../core/api/custom-field.models';

export interface CustomFieldTypeOption {
  code: CustomFieldType;
  label: string;
}

/** The 19 type codes with their labels, in the order the definition dialog offers them. */
export const customFieldTypes: readonly CustomFieldTypeOption[] = [
  { code: 'TEXT', label: 'Texto curto' },
  { code: 'TEXTAREA', label: 'Texto longo' },
  { code: 'NUMBER', label: 'Número inteiro' },
  { code: 'DECIMAL', label: 'Decimal' },
  { code: 'BOOLEAN', label: 'Sim / Não' },
  { code: 'SWITCH', label: 'Interruptor' },
  { code: 'DATE', label: 'Data' },
  { code: 'DATETIME', label: 'Data e hora' },
  { code: 'TIME', label: 'Hora' },
  { code: 'SELECT', label: 'Seleção única' },
  { code: 'MULTISELECT', label: 'Seleção múltipla' },
  { code: 'EMAIL', label: 'E-mail' },
  { code: 'PHONE', label: 'Telefone' },
  { code: 'URL', label: 'Link / URL' },
  { code: 'FILE', label: 'Arquivo' },
  { code: 'COLOR', label: 'Cor' },
  { code: 'RATING', label: 'Avaliação (estrelas)' },
  { code: 'HIDDEN', label: 'Campo oculto' },
  { code: 'READONLY', label: 'Somente leitura' },
];

export function customFieldTypeLabel(code: string): string {
  return customFieldTypes.find((t) => t.code === code)?.label ?? code;
}

/** Only the selection types ask for a list of options. */
export function isSelectionType(code: string | null | undefined): boolean {
  return code === 'SELECT' || code === 'MULTISELECT';
}
