import type { FormLayoutDocument } from '../form-layout/form-layout.models';

/** The main section of a record's built-in form, after its required fields. */
export interface RecordMainSection {
  name: string;
  description: string;
  fields: readonly string[];
}

/**
 * A record's built-in form layout: one "Geral" tab, the required fields in a section of their
 * own, then the main data.
 */
export function defaultRecordLayout(
  required: readonly string[],
  main: RecordMainSection,
): FormLayoutDocument {
  return {
    requiredPlacement: 'separate_section',
    tabs: [
      {
        id: 'tab_overview',
        name: 'Geral',
        sections: [
          {
            id: 'required-fields',
            name: 'Campos obrigatórios',
            description: 'Preencha estes dados para concluir o cadastro.',
            columns: 2,
            isRequiredSection: true,
            fields: required.map((id) => ({ id })),
          },
          {
            id: 'sec_main',
            name: main.name,
            description: main.description,
            columns: 2,
            fields: main.fields.map((id) => ({ id })),
          },
        ],
      },
    ],
  };
}
