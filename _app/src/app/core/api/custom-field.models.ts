/** Type codes of the custom fields, in the order the definition dialog offers them. */
export type CustomFieldType =
  | 'TEXT'
  | 'TEXTAREA'
  | 'NUMBER'
  | 'DECIMAL'
  | 'BOOLEAN'
  | 'SWITCH'
  | 'DATE'
  | 'DATETIME'
  | 'TIME'
  | 'SELECT'
  | 'MULTISELECT'
  | 'EMAIL'
  | 'PHONE'
  | 'URL'
  | 'FILE'
  | 'COLOR'
  | 'RATING'
  | 'HIDDEN'
  | 'READONLY';

/** A custom field of the catalog or of the suppliers. */
export interface CustomFieldDefinition {
  id?: number;
  code: string;
  name: string;
  description?: string;
  field_type: CustomFieldType;
  is_required?: boolean;
  is_active?: boolean;
  sort_order?: number;
  configuration?: { options?: string[] } & Record<string, unknown>;
  applies_to?: 'all' | 'product' | 'service';
}

export type CustomFieldValueData = string | number | boolean | string[] | null;

/** One stored value of a record. */
export interface CustomFieldValue {
  custom_field_id: number;
  value: CustomFieldValueData;
}
