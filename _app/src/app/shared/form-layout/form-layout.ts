import {
  FormLayoutDocument,
  FormLayoutSection,
  FormLayoutTab,
  LayoutCoreField,
} from './form-layout.models';

export const REQUIRED_SECTION_NAME = 'Campos obrigatórios';
export const REQUIRED_SECTION_DESCRIPTION = 'Preencha estes dados para concluir o cadastro.';

/** The layout id of a custom field definition. */
export function customFieldRef(id: number | string): string {
  return `custom:${id}`;
}

export interface NormalizeOptions {
  requiredIds: readonly string[];
  defaultDocument: FormLayoutDocument;
}

// Stored documents come from JSON: fill the lists a hand-edited or older value may lack.
function cleanTab(tab: FormLayoutTab): FormLayoutTab {
  return {
    ...tab,
    sections: (Array.isArray(tab.sections) ? tab.sections : []).map((s) => ({
      ...s,
      fields: Array.isArray(s.fields) ? s.fields : [],
    })),
  };
}

/**
 * A normalised deep copy in which every required id is on the form exactly
 * where the placement says: the first section of the first tab, or a section
 * of its own at the top of the first tab. The input is never changed.
 */
export function normalizeFormLayout(
  document: FormLayoutDocument | null | undefined,
  { requiredIds, defaultDocument }: NormalizeOptions,
): FormLayoutDocument {
  const source = structuredClone(document ?? defaultDocument) as Partial<FormLayoutDocument>;
  const required = new Set(requiredIds);
  const placement = source.requiredPlacement ?? 'separate_section';
  const tabs = (Array.isArray(source.tabs) ? source.tabs : []).map(cleanTab);
  const withoutRequired = (section: FormLayoutSection): FormLayoutSection => ({
    ...section,
    fields: section.fields.filter((f) => !required.has(f.id)),
  });

  for (let t = 1; t < tabs.length; t++) {
    tabs[t].sections = tabs[t].sections
      .map(withoutRequired)
      .filter((s) => !(s.isRequiredSection && s.fields.length === 0));
  }
  const result: FormLayoutDocument = { ...source, requiredPlacement: placement, tabs };
  const first = tabs[0];
  if (!first) return result;

  if (placement === 'in_sections') {
    first.sections = first.sections.filter((s) => !s.isRequiredSection).map(withoutRequired);
    first.sections[0]?.fields.push(...[...required].map((id) => ({ id })));
    return result;
  }

  let holder = first.sections.find((s) => s.isRequiredSection);
  first.sections = first.sections.map((s) => (s === holder ? s : withoutRequired(s)));
  if (!holder) {
    holder = {
      id: `required-${first.id}`,
      name: REQUIRED_SECTION_NAME,
      description: REQUIRED_SECTION_DESCRIPTION,
      columns: 2,
      isRequiredSection: true,
      fields: [],
    };
    first.sections.unshift(holder);
  }
  const held = new Set(holder.fields.map((f) => f.id));
  for (const id of requiredIds) {
    if (!held.has(id)) {
      holder.fields.push({ id });
      held.add(id);
    }
  }
  return result;
}

/** The name and type a field id is shown with. */
export function describeLayoutField(
  id: string,
  fields: readonly LayoutCoreField[],
): { name: string; type: string } {
  if (id.startsWith('custom:')) return { name: 'Campo personalizado', type: 'TEXT' };
  const entry = fields.find((f) => f.id === id);
  return entry ? { name: entry.name, type: entry.type } : { name: id, type: 'TEXT' };
}

/** The document's `custom:` ids in tab, section and field order, each once. */
export function customFieldRefsOf(document: FormLayoutDocument | null | undefined): string[] {
  const refs = new Set<string>();
  for (const tab of document?.tabs ?? []) {
    for (const section of tab.sections ?? []) {
      for (const field of section.fields ?? []) {
        if (field.id.startsWith('custom:')) refs.add(field.id);
      }
    }
  }
  return [...refs];
}
