import { CatalogItem, CatalogKind } from '../../core/api/catalog.models';
import {
  CustomFieldDefinition,
  CustomFieldValue,
  CustomFieldValueData,
} from '../../core/api/custom-field.models';

/** A stored value as the summary shows it: booleans as yes/no, lists joined. */
export function customValueText(value: CustomFieldValueData, yes: string, no: string): string {
  if (typeof value === 'boolean') return value ? yes : no;
  if (Array.isArray(value)) return value.join(', ');
  return String(value ?? '');
}

/** Rows of stored, non-empty values whose definition is known. */
export function customValueRows(
  definitions: readonly CustomFieldDefinition[],
  values: readonly CustomFieldValue[],
  yes: string,
  no: string,
): { name: string; text: string }[] {
  const names = new Map(definitions.map((d) => [d.id, d.name]));
  return values.flatMap((v) => {
    const name = names.get(v.custom_field_id);
    if (name === undefined) return [];
    const empty =
      v.value === null ||
      v.value === undefined ||
      (typeof v.value === 'string' && v.value.trim() === '') ||
      (Array.isArray(v.value) && v.value.length === 0);
    return empty ? [] : [{ name, text: customValueText(v.value, yes, no) }];
  });
}

/** The drawer header's code label. */
export function detailCodeLabel(
  item: CatalogItem,
  kind: CatalogKind,
  t: (key: string) => string,
): string {
  if (kind === 'product') return item.sku || item.barcode || t('detail.codeEmpty');
  return item.duration_minutes
    ? `${item.duration_minutes} ${t('detail.minutesUnit')}`
    : t('detail.durationEmpty');
}
