import { CustomFieldDefinition, CustomFieldValueData } from '../../core/api/custom-field.models';
import { firstMissingRequired } from '../catalog-rules';
import { ItemForm } from '../products/products-page';

/** What keeps an item's save from leaving: a toast's tone and copy key, and a field's name. */
export interface ItemSaveBlock {
  tone: 'info' | 'error';
  key: string;
  /** The missing required field's name, after the key's text. */
  field?: string;
  /** The number check failed: the record page shows the commercial tab. */
  numbers?: boolean;
}

export interface ItemSaveState {
  fieldsLoading: boolean;
  fieldsUnavailable: boolean;
  form: ItemForm;
  fields: readonly CustomFieldDefinition[];
  values: Readonly<Record<number, CustomFieldValueData | undefined>>;
  /** A number field shows an error (its text was not handed on). */
  numberFieldErrors: boolean;
}

/** Whether the item's numbers are in range: no negative amounts, a 0-100 % discount limit. */
export function itemNumbersInRange(form: ItemForm): boolean {
  const amounts = [form.sale_price, form.cost_price, form.minimum_stock, form.min_price ?? 0];
  if (amounts.some((n) => !Number.isFinite(n) || n < 0)) return false;
  const discount = form.max_discount_percent;
  if (discount !== undefined && discount !== null && (discount < 0 || discount > 100)) return false;
  return form.duration_minutes === null || form.duration_minutes >= 1;
}

/** The first reason the quick form or the record page may not save, in the order shown. */
export function itemSaveBlock(state: ItemSaveState): ItemSaveBlock | null {
  if (state.fieldsLoading) return { tone: 'info', key: 'page.fieldsPreparing' };
  if (state.fieldsUnavailable) return { tone: 'error', key: 'page.fieldsUnavailable' };
  if (state.form.name.trim().length < 2) return { tone: 'error', key: 'page.nameTooShort' };
  if (state.numberFieldErrors || !itemNumbersInRange(state.form))
    return { tone: 'error', key: 'page.numbersInvalid', numbers: true };
  const missing = firstMissingRequired(state.fields, state.values);
  if (missing) return { tone: 'error', key: 'page.requiredField', field: missing.name };
  return null;
}
