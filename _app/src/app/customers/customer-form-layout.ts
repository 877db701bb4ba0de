// The customer form's built-in fields and layout, and how a layout and the custom-field
// definitions become the tabs, sections and fields a screen draws.
import { normalizeFormLayout } from '../shared/form-layout/form-layout';
import { FormLayoutDocument, LayoutCoreField } from '../shared/form-layout/form-layout.models';
import { defaultRecordLayout } from '../shared/registry/record-form-layout';

export type CustomerControlType = 'TEXT' | 'SELECT' | 'BOOLEAN' | 'NUMBER' | 'DATE';

export interface FieldOption {
  value: string;
  label: string;
}

export const customerCoreFields: readonly LayoutCoreField[] = [
  { id: 'core:country_code', name: 'País', type: 'SELECT' },
  { id: 'core:base_type', name: 'Tipo de cliente', type: 'SELECT' },
  { id: 'core:display_name', name: 'Nome do cliente', type: 'TEXT' },
  { id: 'core:legal_name', name: 'Nome legal / Razão social', type: 'TEXT' },
  { id: 'core:trade_name', name: 'Nome fantasia', type: 'TEXT' },
  { id: 'core:identifier', name: 'Documento fiscal', type: 'TEXT' },
  { id: 'core:status', name: 'Status do Cliente', type: 'SELECT' },
  { id: 'core:data_classification', name: 'Classificação de dados', type: 'SELECT' },
];

export const customerRequiredFieldIds: readonly string[] = [
  'core:country_code',
  'core:base_type',
  'core:display_name',
  'core:legal_name',
  'core:identifier',
];

/** Options from value and label pairs. */
export const fieldOptions = (pairs: readonly [string, string][]): FieldOption[] =>
  pairs.map(([value, label]) => ({ value, label }));

export const customerFieldOptions: Readonly<Record<string, readonly FieldOption[]>> = {
  'core:base_type': fieldOptions([
    ['individual', 'Pessoa física'],
    ['business', 'Empresa'],
  ]),
  'core:status': fieldOptions([
    ['pending', 'Pendente'],
    ['active', 'Ativo'],
    ['inactive', 'Inativo'],
    ['blocked', 'Bloqueado'],
  ]),
  'core:data_classification': fieldOptions([
    ['public', 'Público'],
    ['internal', 'Interno'],
    ['personal', 'Pessoal'],
    ['sensitive', 'Sensível'],
    ['restricted', 'Restrito'],
  ]),
  'core:country_code': fieldOptions([
    ['BR', 'Brasil'],
    ['PT', 'Portugal'],
    ['ES', 'Espanha'],
    ['US', 'Estados Unidos'],
    ['AR', 'Argentina'],
    ['CL', 'Chile'],
    ['CO', 'Colômbia'],
    ['PE', 'Peru'],
    ['UY', 'Uruguai'],
    ['MX', 'México'],
  ]),
};

export const defaultCustomerFormLayout: FormLayoutDocument = defaultRecordLayout(
  customerRequiredFieldIds,
  {
    name: 'Dados Principais',
    description: 'Informações essenciais do cliente',
    fields: ['core:display_name', 'core:status'],
  },
);

/** The built-in layout as every screen uses it (required ids only in the required section). */
export function normalizeCustomerLayout(
  document: FormLayoutDocument | null | undefined,
): FormLayoutDocument {
  return normalizeFormLayout(document, {
    requiredIds: customerRequiredFieldIds,
    defaultDocument: defaultCustomerFormLayout,
  });
}

export const customerFormLayoutModule = 'customers';

export function customerFormLayoutKey(scope?: string | null): string {
  return scope ? `customer_form_layout:${scope}` : 'customer_form_layout';
}

// ---- Resolved form ----

export interface CustomerFormField {
  id: string;
  key: string;
  label: string;
  type: CustomerControlType;
  inputType?: string;
  /** The decimals a number field takes: 0 for whole numbers. */
  decimals?: number;
  options: FieldOption[];
  required: boolean;
  width: 'full' | 'half' | 'auto';
  isCustom: boolean;
}

export interface CustomerFormSection {
  id: string;
  name: string;
  description: string;
  columns: number;
  isRequiredSection: boolean;
  isAccordion: boolean;
  fields: CustomerFormField[];
}

export interface CustomerFormTab {
  id: string;
  name: string;
  sections: CustomerFormSection[];
}

/** What a custom-field definition contributes to the form. */
export interface CustomerCustomFieldDefinition {
  id?: number | string;
  name?: string;
  field_type?: string;
  is_required?: boolean;
  is_active?: boolean;
  description?: string;
}

export interface CustomerCustomFieldType {
  value: string;
  label: string;
  inputType: string;
  hasOptions: boolean;
}

export const customerCustomFieldTypes: readonly CustomerCustomFieldType[] = (
  [
    ['TEXT', 'Texto curto', 'text', false],
    ['TEXTAREA', 'Texto longo', 'textarea', false],
    ['NUMBER', 'Número inteiro', 'number', false],
    ['DECIMAL', 'Número decimal', 'number', false],
    ['BOOLEAN', 'Sim / Não', 'text', false],
    ['DATE', 'Data', 'date', false],
    ['DATETIME', 'Data e hora', 'datetime-local', false],
    ['TIME', 'Hora', 'time', false],
    ['EMAIL', 'E-mail', 'email', false],
    ['PHONE', 'Telefone', 'tel', false],
    ['URL', 'Link', 'url', false],
    ['SELECT', 'Seleção única', 'select', true],
    ['MULTISELECT', 'Seleção múltipla', 'select', true],
    ['COLOR', 'Cor', 'color', false],
    ['RATING', 'Avaliação', 'text', false],
    ['SWITCH', 'Alternar', 'checkbox', false],
    ['HIDDEN', 'Oculto', 'hidden', false],
    ['READONLY', 'Somente leitura', 'text', false],
    ['FILE', 'Arquivo', 'file', false],
  ] as const
).map(([value, label, inputType, hasOptions]) => ({ value, label, inputType, hasOptions }));

function controlOf(fieldType: string): CustomerControlType {
  if (fieldType === 'NUMBER' || fieldType === 'DECIMAL') return 'NUMBER';
  if (fieldType === 'DATE') return 'DATE';
  if (fieldType === 'BOOLEAN') return 'BOOLEAN';
  if (fieldType === 'SELECT' || fieldType === 'MULTISELECT') return 'SELECT';
  return 'TEXT';
}

/** "vip:Cliente VIP|novo" → vip (Cliente VIP), novo (novo). */
export function parseFieldOptions(description: string | null | undefined): FieldOption[] {
  if (!description) return [];
  return description
    .split('|')
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '')
    .map((piece) => {
      const colon = piece.indexOf(':');
      if (colon < 0) return { value: piece, label: piece };
      return { value: piece.slice(0, colon).trim(), label: piece.slice(colon + 1).trim() };
    });
}

function widthOf(width: unknown): CustomerFormField['width'] {
  return width === 'full' || width === 'half' ? width : 'auto';
}

function resolveField(
  entry: { id: string; width?: string },
  definitions: readonly CustomerCustomFieldDefinition[],
): CustomerFormField | null {
  const width = widthOf(entry.width);
  if (entry.id.startsWith('custom:')) {
    const id = Number(entry.id.slice('custom:'.length));
    const definition = definitions.find((d) => d.id !== undefined && Number(d.id) === id);
    if (!definition || !Number.isFinite(id)) return null;
    const code = String(definition.field_type ?? '').toUpperCase();
    const type = controlOf(code);
    return {
      id: entry.id,
      key: entry.id,
      label: definition.name ?? '',
      type,
      inputType: customerCustomFieldTypes.find((t) => t.value === code)?.inputType ?? 'text',
      ...(type === 'NUMBER' ? { decimals: code === 'DECIMAL' ? 6 : 0 } : {}),
      options: type === 'SELECT' ? parseFieldOptions(definition.description) : [],
      required: definition.is_required === true,
      width,
      isCustom: true,
    };
  }
  const core = customerCoreFields.find((field) => field.id === entry.id);
  if (!core) return null;
  return {
    id: core.id,
    key: core.id.slice('core:'.length),
    label: core.name,
    type: core.type as CustomerControlType,
    options: [...(customerFieldOptions[core.id] ?? [])],
    required: customerRequiredFieldIds.includes(core.id),
    width,
    isCustom: false,
  };
}

export function resolveCustomerFormTabs(
  layout: FormLayoutDocument | null | undefined,
  definitions: readonly CustomerCustomFieldDefinition[],
): CustomerFormTab[] {
  return (layout?.tabs ?? []).map((tab) => ({
    id: tab.id,
    name: tab.name,
    sections: (tab.sections ?? []).map((section) => ({
      id: section.id,
      name: section.name,
      description: section.description ?? '',
      columns: section.columns || 2,
      isRequiredSection: section.isRequiredSection === true,
      isAccordion: section.isAccordion === true,
      fields: (section.fields ?? [])
        .map((entry) => resolveField(entry, definitions))
        .filter((field): field is CustomerFormField => field !== null),
    })),
  }));
}

/** Too big for the quick dialog: more than 2 tabs, or more than 12 fields in all. */
export function isHeavyCustomerForm(tabs: readonly CustomerFormTab[]): boolean {
  const fields = tabs.reduce(
    (sum, tab) => sum + tab.sections.reduce((n, section) => n + section.fields.length, 0),
    0,
  );
  return tabs.length > 2 || fields > 12;
}
