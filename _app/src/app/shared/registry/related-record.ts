/** Controls of the sub-record dialog. */
export type RelatedFieldType =
  | 'text'
  | 'email'
  | 'number'
  | 'select'
  /** A "Não" / "Sim" select writing a boolean. */
  | 'boolean'
  | 'checkbox'
  /** A select of record ids (no empty entry), writing the id as a number. */
  | 'picker'
  | 'textarea';

export interface RelatedFieldOption {
  value: string | number;
  label: string;
}

export interface RelatedField {
  key: string;
  label: string;
  type: RelatedFieldType;
  required?: boolean;
  /** Spans both columns. */
  full?: boolean;
  options?: readonly RelatedFieldOption[];
  /** Textarea rows (3 when absent). */
  rows?: number;
  min?: number;
  placeholder?: string;
}

export type RelatedValues = Record<string, unknown>;

/** The value a control writes back for what the user chose or typed. */
export function relatedInputValue(field: RelatedField, raw: string | boolean): unknown {
  switch (field.type) {
    case 'checkbox':
      return raw === true;
    case 'boolean':
      return raw === true || raw === 'true';
    case 'picker': {
      const n = Number(raw);
      return Number.isFinite(n) ? n : raw;
    }
    case 'number': {
      if (raw === '') return '';
      const n = Number(raw);
      return Number.isFinite(n) ? n : raw;
    }
    default:
      return raw;
  }
}

/** The text a control shows for a stored value. */
export function relatedDisplayValue(field: RelatedField, value: unknown): string {
  if (field.type === 'boolean') return value === true || value === 'true' ? 'true' : 'false';
  if (value === null || value === undefined) return '';
  return String(value);
}

/** The labels of required fields left blank, in field order. */
export function missingRequired(fields: readonly RelatedField[], values: RelatedValues): string[] {
  return fields
    .filter((field) => field.required && field.type !== 'checkbox' && field.type !== 'boolean')
    .filter((field) => {
      const value = values[field.key];
      return value === null || value === undefined || String(value).trim() === '';
    })
    .map((field) => field.label);
}
