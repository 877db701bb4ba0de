import { CustomFieldValueData } from './custom-field-types';

/** The control drawn for a type code; unknown codes draw a text box. */
export type CustomFieldControlKind =
  | 'text'
  | 'textarea'
  | 'integer'
  | 'decimal'
  | 'checkbox'
  | 'switch'
  | 'date'
  | 'datetime'
  | 'time'
  | 'select'
  | 'multiselect'
  | 'email'
  | 'phone'
  | 'url'
  | 'file'
  | 'color'
  | 'rating'
  | 'hidden'
  | 'readonly';

const KINDS: Record<string, CustomFieldControlKind> = {
  TEXT: 'text',
  TEXTAREA: 'textarea',
  NUMBER: 'integer',
  DECIMAL: 'decimal',
  BOOLEAN: 'checkbox',
  SWITCH: 'switch',
  DATE: 'date',
  DATETIME: 'datetime',
  TIME: 'time',
  SELECT: 'select',
  MULTISELECT: 'multiselect',
  EMAIL: 'email',
  PHONE: 'phone',
  URL: 'url',
  FILE: 'file',
  COLOR: 'color',
  RATING: 'rating',
  HIDDEN: 'hidden',
  READONLY: 'readonly',
};

export function controlKind(type: string | null | undefined): CustomFieldControlKind {
  return KINDS[String(type ?? '').toUpperCase()] ?? 'text';
}

export const RATING_MAX = 5;

/** The text entries of a stored options list, trimmed, blank and repeated ones dropped. */
export function normalizeFieldOptions(raw: unknown): string[] {
  if (!Array.isArray(raw)) return [];
  const seen = new Set<string>();
  for (const entry of raw) {
    if (typeof entry !== 'string') continue;
    const text = entry.trim();
    if (text) seen.add(text);
  }
  return [...seen];
}

/**
 * A stored value in the shape the control holds: true or false for the
 * yes-or-no types, a number or null for the numeric ones, a list of texts for
 * the multiple selection, else a text.
 */
export function coerceFieldValue(
  type: string | null | undefined,
  raw: unknown,
): CustomFieldValueData {
  const kind = controlKind(type);
  if (raw === null || raw === undefined)
    return kind === 'checkbox' || kind === 'switch' ? false : kind === 'multiselect' ? [] : null;
  switch (kind) {
    case 'checkbox':
    case 'switch':
      return (
        raw === true ||
        raw === 1 ||
        (typeof raw === 'string' && ['true', '1', 'sim', 'yes'].includes(raw.trim().toLowerCase()))
      );
    case 'integer':
    case 'decimal':
    case 'rating': {
      if (raw === '') return null;
      const n = typeof raw === 'number' ? raw : Number(String(raw).replace(',', '.'));
      if (!Number.isFinite(n)) return null;
      if (kind === 'decimal') return n;
      const whole = Math.trunc(n);
      return kind === 'rating' ? Math.min(RATING_MAX, Math.max(0, whole)) : whole;
    }
    case 'multiselect':
      return Array.isArray(raw)
        ? raw.filter((v): v is string => typeof v === 'string')
        : typeof raw === 'string' && raw
          ? [raw]
          : [];
    default:
      return typeof raw === 'string' ? raw : String(raw);
  }
}

/** The options offered: the given ones plus a held value that is no longer among them, so it is not lost. */
export function offeredOptions(options: readonly string[], value: CustomFieldValueData): string[] {
  const held = Array.isArray(value) ? value : typeof value === 'string' && value ? [value] : [];
  return [...options, ...held.filter((v) => !options.includes(v))];
}
