export type RequiredPlacement = 'separate_section' | 'in_sections';

/** One field of a section: `core:<name>` or `custom:<definition id>`. */
export interface FormLayoutField {
  id: string;
  /** Read by the record forms; any other value means automatic. */
  width?: 'full' | 'half' | string;
}

export interface FormLayoutSection {
  id: string;
  name: string;
  description: string;
  /** 1 to 4 field columns. */
  columns: number;
  isAccordion?: boolean;
  isRequiredSection?: boolean;
  fields: FormLayoutField[];
}

export interface FormLayoutTab {
  id: string;
  name: string;
  sections: FormLayoutSection[];
}

/** The stored arrangement of a record form (an organization setting's value). */
export interface FormLayoutDocument {
  requiredPlacement?: RequiredPlacement;
  tabs: FormLayoutTab[];
}

/** One entry of a module's field list. */
export interface LayoutCoreField {
  id: string;
  name: string;
  type: string;
}

/** What the designer reads of a custom field definition. */
export interface LayoutCustomField {
  id: number | string;
  name: string;
  fieldType?: string | null;
  isActive?: boolean | null;
}
