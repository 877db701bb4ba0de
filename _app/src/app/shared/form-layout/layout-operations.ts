import { customFieldRef, normalizeFormLayout, NormalizeOptions } from './form-layout';
import {
  FormLayoutDocument,
  FormLayoutSection,
  FormLayoutTab,
  LayoutCoreField,
  LayoutCustomField,
  RequiredPlacement,
} from './form-layout.models';

// Every operation returns a new document and leaves the given one as it was;
// a refused or empty operation returns the same document.

export const NEW_TAB_NAME = 'Nova aba';
export const NEW_SECTION_NAME = 'Nova seção';

export interface PaletteField {
  id: string;
  name: string;
  type: string;
}

function mapTab(
  doc: FormLayoutDocument,
  tabId: string,
  change: (tab: FormLayoutTab) => FormLayoutTab,
): FormLayoutDocument {
  return { ...doc, tabs: doc.tabs.map((tab) => (tab.id === tabId ? change(tab) : tab)) };
}

function mapSections(
  doc: FormLayoutDocument,
  tabId: string,
  change: (sections: FormLayoutSection[]) => FormLayoutSection[],
): FormLayoutDocument {
  return mapTab(doc, tabId, (tab) => ({ ...tab, sections: change(tab.sections) }));
}

export function findTab(doc: FormLayoutDocument, tabId: string): FormLayoutTab | undefined {
  return doc.tabs.find((tab) => tab.id === tabId);
}

/** "Nova aba", else "Nova aba N" for the first free N from 2 to 99, else the tab count plus one. */
export function nextTabName(tabs: readonly FormLayoutTab[]): string {
  const taken = new Set(tabs.map((tab) => tab.name.trim().toLowerCase()));
  if (!taken.has(NEW_TAB_NAME.toLowerCase())) return NEW_TAB_NAME;
  for (let n = 2; n <= 99; n++) {
    const name = `${NEW_TAB_NAME} ${n}`;
    if (!taken.has(name.toLowerCase())) return name;
  }
  return `${NEW_TAB_NAME} ${tabs.length + 1}`;
}

export function newTabId(now = Date.now(), random = Math.random): string {
  const suffix = Array.from({ length: 4 }, () => Math.floor(random() * 36).toString(36)).join('');
  return `tab_${now.toString(36)}_${suffix}`;
}

/** `sec_<ms>`, with a counter added when the document already holds that id. */
export function newSectionId(doc: FormLayoutDocument, now = Date.now()): string {
  const ids = new Set(doc.tabs.flatMap((tab) => tab.sections.map((s) => s.id)));
  const base = `sec_${now}`;
  let id = base;
  for (let n = 2; ids.has(id); n++) id = `${base}_${n}`;
  return id;
}

export function addTab(doc: FormLayoutDocument, id: string): FormLayoutDocument {
  return { ...doc, tabs: [...doc.tabs, { id, name: nextTabName(doc.tabs), sections: [] }] };
}

/** Null when the tab is the last one: a layout keeps at least one tab. */
export function removeTab(doc: FormLayoutDocument, tabId: string): FormLayoutDocument | null {
  if (doc.tabs.length <= 1) return null;
  return { ...doc, tabs: doc.tabs.filter((tab) => tab.id !== tabId) };
}

export function renameTab(
  doc: FormLayoutDocument,
  tabId: string,
  name: string,
): FormLayoutDocument {
  return mapTab(doc, tabId, (tab) => ({ ...tab, name }));
}

export function addSection(doc: FormLayoutDocument, tabId: string, id: string): FormLayoutDocument {
  return mapSections(doc, tabId, (sections) => [
    ...sections,
    { id, name: NEW_SECTION_NAME, description: '', columns: 2, fields: [] },
  ]);
}

export type SectionPatch = Partial<
  Pick<FormLayoutSection, 'name' | 'description' | 'columns' | 'isAccordion'>
>;

export function updateSection(
  doc: FormLayoutDocument,
  tabId: string,
  sectionId: string,
  patch: SectionPatch,
): FormLayoutDocument {
  return mapSections(doc, tabId, (sections) =>
    sections.map((s) => (s.id === sectionId ? { ...s, ...patch } : s)),
  );
}

/** Null for the section of required fields, which cannot be removed. */
export function removeSection(
  doc: FormLayoutDocument,
  tabId: string,
  sectionId: string,
): FormLayoutDocument | null {
  const section = findTab(doc, tabId)?.sections.find((s) => s.id === sectionId);
  if (!section) return doc;
  if (section.isRequiredSection) return null;
  return mapSections(doc, tabId, (sections) => sections.filter((s) => s !== section));
}

export function moveSection(
  doc: FormLayoutDocument,
  tabId: string,
  sectionId: string,
  delta: -1 | 1,
): FormLayoutDocument {
  const sections = findTab(doc, tabId)?.sections ?? [];
  const from = sections.findIndex((s) => s.id === sectionId);
  const to = from + delta;
  if (from < 0 || to < 0 || to >= sections.length) return doc;
  return mapSections(doc, tabId, (list) => {
    const next = [...list];
    [next[from], next[to]] = [next[to], next[from]];
    return next;
  });
}

/** A copy right after the original, unmarked, without the required fields. */
export function duplicateSection(
  doc: FormLayoutDocument,
  tabId: string,
  sectionId: string,
  newId: string,
  requiredIds: readonly string[],
): FormLayoutDocument {
  const required = new Set(requiredIds);
  return mapSections(doc, tabId, (sections) =>
    sections.flatMap((s) => {
      if (s.id !== sectionId) return [s];
      const { isRequiredSection: _, ...rest } = s;
      const copy: FormLayoutSection = {
        ...rest,
        id: newId,
        name: `${s.name} (cópia)`,
        fields: s.fields.filter((f) => !required.has(f.id)).map((f) => ({ ...f })),
      };
      return [s, copy];
    }),
  );
}

export function moveSectionToTab(
  doc: FormLayoutDocument,
  fromTabId: string,
  sectionId: string,
  toTabId: string,
): FormLayoutDocument {
  const section = findTab(doc, fromTabId)?.sections.find((s) => s.id === sectionId);
  if (!section || fromTabId === toTabId || !findTab(doc, toTabId)) return doc;
  return {
    ...doc,
    tabs: doc.tabs.map((tab) => {
      if (tab.id === fromTabId)
        return { ...tab, sections: tab.sections.filter((s) => s !== section) };
      if (tab.id === toTabId) return { ...tab, sections: [...tab.sections, section] };
      return tab;
    }),
  };
}

export function setPlacement(
  doc: FormLayoutDocument,
  placement: RequiredPlacement,
  options: NormalizeOptions,
): FormLayoutDocument {
  return normalizeFormLayout({ ...doc, requiredPlacement: placement }, options);
}

export function tabFieldIds(tab: FormLayoutTab | undefined): Set<string> {
  return new Set(tab?.sections.flatMap((s) => s.fields.map((f) => f.id)) ?? []);
}

/**
 * Appends a field to a section of the tab (its first section without a
 * target). A field the tab already holds is not placed twice.
 */
export function addField(
  doc: FormLayoutDocument,
  tabId: string,
  fieldId: string,
  sectionId?: string,
): FormLayoutDocument {
  const tab = findTab(doc, tabId);
  const target =
    sectionId === undefined ? tab?.sections[0] : tab?.sections.find((s) => s.id === sectionId);
  if (!target || tabFieldIds(tab).has(fieldId)) return doc;
  return mapSections(doc, tabId, (sections) =>
    sections.map((s) => (s === target ? { ...s, fields: [...s.fields, { id: fieldId }] } : s)),
  );
}

/** Moves a field to the end of another section; onto its own section nothing changes. */
export function moveField(
  doc: FormLayoutDocument,
  tabId: string,
  fieldId: string,
  fromId: string,
  toId: string,
): FormLayoutDocument {
  const sections = findTab(doc, tabId)?.sections ?? [];
  const from = sections.find((s) => s.id === fromId);
  const to = sections.find((s) => s.id === toId);
  const field = from?.fields.find((f) => f.id === fieldId);
  if (!from || !to || !field || from === to) return doc;
  return mapSections(doc, tabId, (list) =>
    list.map((s) => {
      if (s === from) return { ...s, fields: s.fields.filter((f) => f !== field) };
      if (s === to) return { ...s, fields: [...s.fields, field] };
      return s;
    }),
  );
}

export function removeField(
  doc: FormLayoutDocument,
  tabId: string,
  sectionId: string,
  fieldId: string,
): FormLayoutDocument {
  return mapSections(doc, tabId, (sections) =>
    sections.map((s) =>
      s.id === sectionId ? { ...s, fields: s.fields.filter((f) => f.id !== fieldId) } : s,
    ),
  );
}

/** Locked: held by the tab's section of required fields. */
export function isLockedField(tab: FormLayoutTab | undefined, fieldId: string): boolean {
  return !!tab?.sections.some((s) => s.isRequiredSection && s.fields.some((f) => f.id === fieldId));
}

/** Fields not yet in the tab: the module's own, then the active custom ones. */
export function paletteFields(
  tab: FormLayoutTab | undefined,
  coreFields: readonly LayoutCoreField[],
  customFields: readonly LayoutCustomField[],
): PaletteField[] {
  const placed = tabFieldIds(tab);
  const core = coreFields
    .filter((f) => !placed.has(f.id))
    .map(({ id, name, type }) => ({ id, name, type }));
  const custom = customFields
    .filter((f) => f.isActive !== false)
    .map((f) => ({
      id: customFieldRef(f.id),
      name: f.name,
      type: String(f.fieldType ?? '').toLowerCase() === 'select' ? 'SELECT' : 'TEXT',
    }))
    .filter((f) => !placed.has(f.id));
  return [...core, ...custom];
}
