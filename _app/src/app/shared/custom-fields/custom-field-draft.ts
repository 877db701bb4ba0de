import { CustomFieldDefinition } from './custom-field-types';

/** The dialog's working copy: the definition being written and its options as typed. */
export interface CustomFieldDraft {
  field: CustomFieldDefinition;
  optionsText: string;
}

export function emptyDefinition(showScope: boolean): CustomFieldDefinition {
  const field: CustomFieldDefinition = {
    code: '',
    name: '',
    description: '',
    field_type: 'TEXT',
    is_required: false,
    is_active: true,
    sort_order: 0,
    configuration: {},
  };
  if (showScope) field.applies_to = 'all';
  return field;
}

/** A fresh draft from the field being edited, or the empty one. Only text options reach the text box. */
export function draftFrom(
  source: CustomFieldDefinition | null | undefined,
  showScope: boolean,
): CustomFieldDraft {
  if (!source) return { field: emptyDefinition(showScope), optionsText: '' };
  const configuration = structuredClone(source.configuration ?? {});
  const field: CustomFieldDefinition = {
    code: source.code ?? '',
    name: source.name ?? '',
    description: source.description ?? '',
    field_type: source.field_type ?? 'TEXT',
    is_required: source.is_required ?? false,
    is_active: source.is_active ?? true,
    sort_order: source.sort_order ?? 0,
    configuration,
  };
  if (showScope) field.applies_to = source.applies_to ?? 'all';
  const options = Array.isArray(configuration.options) ? configuration.options : [];
  return {
    field,
    optionsText: options.filter((o): o is string => typeof o === 'string').join('\n'),
  };
}

/** One option per line, trimmed, blank lines dropped. */
export function cleanOptions(text: string): string[] {
  return text
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter((line) => line !== '');
}

/**
 * The definition to save, or null while name or code is blank. Name and code go as typed,
 * so an edit never renames the stored code; the options replace the whole configuration.
 */
export function submission(
  draft: CustomFieldDraft,
  showScope: boolean,
): CustomFieldDefinition | null {
  if (!draft.field.name.trim() || !draft.field.code.trim()) return null;
  const options = cleanOptions(draft.optionsText);
  const { applies_to, ...rest } = draft.field;
  const result: CustomFieldDefinition = {
    ...rest,
    configuration: options.length > 0 ? { options } : {},
  };
  if (showScope) result.applies_to = applies_to ?? 'all';
  return result;
}
