import { customFieldTypeLabel } from '../custom-fields/custom-field-types';

const GROUPS: readonly [label: string, codes: readonly string[]][] = [
  ['Texto', ['TEXT', 'TEXTAREA', 'EMAIL', 'PHONE', 'URL']],
  ['Números', ['NUMBER', 'DECIMAL', 'RATING']],
  ['Data / Hora', ['DATE', 'DATETIME', 'TIME']],
  ['Seleção', ['SELECT', 'MULTISELECT']],
  ['Booleano', ['BOOLEAN', 'SWITCH']],
  ['Outros', ['EMAIL', 'PHONE', 'URL', 'FILE', 'COLOR', 'RATING', 'SWITCH', 'HIDDEN', 'READONLY']],
];

/** The type choice of the designer's new-field dialog, grouped. */
export const NEW_FIELD_TYPE_GROUPS = GROUPS.map(([label, codes]) => ({
  label,
  types: codes.map((code) => ({ code, label: customFieldTypeLabel(code) })),
}));
