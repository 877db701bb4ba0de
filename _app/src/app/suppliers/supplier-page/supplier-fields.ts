// Custom fields of the supplier record page and the rule for its route id.
import type {
  CustomFieldDefinition,
  CustomFieldValueData,
} from '../../core/api/custom-field.models';
import { customFieldRef } from '../../shared/form-layout/form-layout';

/** Active definitions in the stored layout's order; those not in it come last, in the API's order. */
export function orderedCustomFields(
  definitions: readonly CustomFieldDefinition[],
  layoutOrder: readonly string[],
): CustomFieldDefinition[] {
  const active = definitions.filter((d) => d.is_active !== false);
  if (layoutOrder.length === 0) return active;
  const place = new Map<string, number>();
  layoutOrder.forEach((ref, i) => {
    if (!place.has(ref)) place.set(ref, i);
  });
  const rank = (d: CustomFieldDefinition) =>
    d.id === undefined ? Infinity : (place.get(customFieldRef(d.id)) ?? Infinity);
  return active
    .map((definition, index) => ({ definition, index, rank: rank(definition) }))
    .sort((a, b) => (a.rank === b.rank ? a.index - b.index : a.rank < b.rank ? -1 : 1))
    .map((entry) => entry.definition);
}

/** The texts of `configuration.options`, trimmed, blank ones dropped; none when it is no list. */
export function fieldOptions(definition: Pick<CustomFieldDefinition, 'configuration'>): string[] {
  const options: unknown = definition.configuration?.options;
  if (!Array.isArray(options)) return [];
  return options
    .filter((o): o is string => typeof o === 'string')
    .map((o) => o.trim())
    .filter((o) => o !== '');
}

/** Absent, blank text or an empty list; numbers and booleans always count as values. */
export function isEmptyValue(value: CustomFieldValueData | undefined): boolean {
  if (value === null || value === undefined) return true;
  if (typeof value === 'string') return value.trim() === '';
  if (Array.isArray(value)) return value.length === 0;
  return false;
}

export type SupplierRoute =
  { mode: 'create' } | { mode: 'record'; id: number } | { mode: 'invalid' };

/** No id or `new` creates; a whole number of at least 1 opens that supplier; anything else is unknown. */
export function supplierRoute(id: string | null | undefined): SupplierRoute {
  if (id === null || id === undefined || id === '' || id === 'new') return { mode: 'create' };
  if (!/^\d+$/.test(id)) return { mode: 'invalid' };
  const n = Number(id);
  return Number.isSafeInteger(n) && n >= 1 ? { mode: 'record', id: n } : { mode: 'invalid' };
}
