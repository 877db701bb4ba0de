import { FormLayoutSection, FormLayoutTab } from './form-layout.models';

/** Small layouts for the tests: a section of the given field ids, a tab of sections. */
export const section = (
  id: string,
  fields: string[],
  extra: Partial<FormLayoutSection> = {},
): FormLayoutSection => ({
  id,
  name: id,
  description: '',
  columns: 2,
  fields: fields.map((f) => ({ id: f })),
  ...extra,
});

export const tab = (
  id: string,
  name: string,
  sections: FormLayoutSection[] = [],
): FormLayoutTab => ({
  id,
  name,
  sections,
});
