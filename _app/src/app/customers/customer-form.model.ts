// The customer screens' shared model: core fields, the built-in layout and how a layout becomes
// a drawable form, how a field's value is routed, what a write body may carry, error texts,
// sub-record schemas, consents, sections and record URLs. No state, no requests.
import { readApiError } from '../core/api/api-error';
import { CustomFieldValue } from '../core/api/custom-field.models';
import {
  Customer,
  ConsentPurpose,
  CustomerConsent,
  CustomerRelated,
} from '../core/api/customer.models';
import { normalizeFormLayout } from '../shared/form-layout/form-layout';
import { FormLayoutDocument, LayoutCoreField } from '../shared/form-layout/form-layout.models';
import { ModuleTab } from '../shared/module-kit/module-tabs';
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

const options = (pairs: readonly [string, string][]): FieldOption[] =>
  pairs.map(([value, label]) => ({ value, label }));

export const customerFieldOptions: Readonly<Record<string, readonly FieldOption[]>> = {
  'core:base_type': options([
    ['individual', 'Pessoa física'],
    ['business', 'Empresa'],
  ]),
  'core:status': options([
    ['pending', 'Pendente'],
    ['active', 'Ativo'],
    ['inactive', 'Inativo'],
    ['blocked', 'Bloqueado'],
  ]),
  'core:data_classification': options([
    ['public', 'Público'],
    ['internal', 'Interno'],
    ['personal', 'Pessoal'],
    ['sensitive', 'Sensível'],
    ['restricted', 'Restrito'],
  ]),
  'core:country_code': options([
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

// ---- The editable record and how fields reach it ----

export interface CustomerFormModel {
  display_name: string;
  status: string;
  data_classification: string;
  processing_purpose: string;
  data_origin: string;
  legal_basis: string;
  legal_hold: boolean;
  metadata: Record<string, unknown>;
  base_type: string;
  country_code: string;
  legal_name: string;
  trade_name: string;
  primary_identifier?: string;
  [key: string]: unknown;
}

export function newCustomerForm(): CustomerFormModel {
  return {
    status: 'active',
    data_classification: 'internal',
    legal_hold: false,
    metadata: {},
    base_type: 'individual',
    country_code: 'BR',
    display_name: '',
    processing_purpose: '',
    data_origin: '',
    legal_basis: '',
    legal_name: '',
    trade_name: '',
  };
}

export function customerFormFrom(record: Customer): CustomerFormModel {
  return {
    display_name: record.display_name ?? '',
    status: record.status ?? '',
    data_classification: record.data_classification ?? '',
    processing_purpose: record.processing_purpose ?? '',
    data_origin: record.data_origin ?? '',
    legal_basis: record.legal_basis ?? '',
    legal_hold: record.legal_hold === true,
    metadata: record.metadata ?? {},
    base_type: record.base_type ?? '',
    country_code: record.country_code ?? '',
    legal_name: record.legal_name ?? '',
    trade_name: record.trade_name ?? '',
  };
}

export interface CustomerFormSources {
  form: () => CustomerFormModel | null;
  customValues: () => Readonly<Record<string, unknown>>;
  identifierValue: () => string;
  setFormField: (key: string, value: unknown) => void;
  setCustomValue: (key: string, value: unknown) => void;
  setIdentifier: (value: string) => void;
}

export function readCustomerField(field: CustomerFormField, sources: CustomerFormSources): unknown {
  if (field.isCustom) return sources.customValues()[field.key] ?? '';
  if (field.key === 'identifier') return sources.identifierValue();
  return sources.form()?.[field.key] ?? '';
}

export function writeCustomerField(
  field: CustomerFormField,
  value: unknown,
  sources: CustomerFormSources,
): void {
  if (field.isCustom) sources.setCustomValue(field.key, value);
  else if (field.key === 'identifier')
    sources.setIdentifier(value === null || value === undefined ? '' : String(value));
  else sources.setFormField(field.key, value);
}

export const customerWritableKeys = [
  'display_name',
  'status',
  'data_classification',
  'processing_purpose',
  'data_origin',
  'legal_basis',
  'legal_hold',
  'metadata',
  'base_type',
  'country_code',
  'legal_name',
  'trade_name',
  'primary_identifier',
] as const;

export function pickCustomerPayload(form: Readonly<Record<string, unknown>>): Partial<Customer> {
  const body: Record<string, unknown> = {};
  for (const key of customerWritableKeys) {
    if (Object.hasOwn(form, key)) body[key] = form[key];
  }
  return body as Partial<Customer>;
}

/**
 * The record body with the fiscal document the user typed: sent (trimmed) as
 * `primary_identifier` only when it is not blank and differs from the value shown when the
 * form opened, so a masked value read from the server is never written back.
 */
export function customerSaveBody(
  form: CustomerFormModel,
  typedIdentifier: string,
  shownIdentifier: string,
): Partial<Customer> {
  const body = pickCustomerPayload(form) as Record<string, unknown>;
  delete body['primary_identifier'];
  const typed = typedIdentifier.trim();
  if (typed !== '' && typed !== shownIdentifier.trim()) body['primary_identifier'] = typed;
  return body as Partial<Customer>;
}

/**
 * An edit from a list row sends only the keys the row held or the user changed, so a field
 * the list left out (a legal hold, the metadata) is never cleared by a default.
 */
export function heldOrChangedBody(
  body: Partial<Customer>,
  row: object,
  opened: object,
): Partial<Customer> {
  const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);
  return Object.fromEntries(
    Object.entries(body).filter(
      ([key, value]) =>
        key === 'primary_identifier' ||
        Object.hasOwn(row, key) ||
        !same(value, (opened as Record<string, unknown>)[key]),
    ),
  ) as Partial<Customer>;
}

// ---- Errors ----

export const customerSaveFallback = 'Não foi possível salvar o cliente.';

const asObject = (value: unknown): Record<string, unknown> | null =>
  value !== null && typeof value === 'object' && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : null;

export function readCustomerApiError(error: unknown, fallback = customerSaveFallback): string {
  const reading = readApiError(error);
  const parts = Object.entries(reading.fields ?? {})
    .filter(([, value]) => value !== null && value !== undefined && String(value).trim() !== '')
    .map(
      ([field, value]) => `${field}: ${Array.isArray(value) ? value.join(', ') : String(value)}`,
    );
  if (parts.length > 0) return parts.join(' · ');
  const message = reading.detail ?? reading.text ?? reading.message ?? reading.own;
  if (message) return message;
  switch (reading.status) {
    case 403:
      return 'Você não tem permissão para salvar clientes.';
    case 409:
      return 'Já existe um registro com este código.';
    case 422:
      return 'Dados inválidos. Revise os campos destacados.';
    case 0:
      return 'Sem conexão com o servidor.';
  }
  return fallback;
}

// ---- Sub-records ----

export type RelatedFieldKind = 'TEXT' | 'SELECT' | 'BOOLEAN';

export interface CustomerRelatedField {
  key: string;
  label: string;
  type: RelatedFieldKind;
  options?: readonly FieldOption[];
  required?: boolean;
  /** Read back masked by the server, so it is sent only when typed anew. */
  masked?: boolean;
}

export interface CustomerRelatedSchema {
  resource: Exclude<CustomerRelated, 'audit'>;
  label: string;
  permission: string;
  fields: readonly CustomerRelatedField[];
}

export const identifierTypeOptions: readonly FieldOption[] = options([
  ['cpf', 'CPF'],
  ['cnpj', 'CNPJ'],
  ['rut', 'RUT'],
  ['ruc', 'RUC'],
  ['nit', 'NIT'],
  ['rfc', 'RFC'],
]);

export const relatedCountryOptions: readonly FieldOption[] = options([
  ['BR', 'Brasil'],
  ['PT', 'Portugal'],
  ['ES', 'Espanha'],
  ['AR', 'Argentina'],
  ['CL', 'Chile'],
  ['CO', 'Colômbia'],
  ['PE', 'Peru'],
  ['UY', 'Uruguai'],
  ['US', 'Estados Unidos'],
]);

const primary: CustomerRelatedField = { key: 'is_primary', label: 'Principal', type: 'BOOLEAN' };
const field = (key: string, label: string, required = false): CustomerRelatedField => ({
  key,
  label,
  type: 'TEXT',
  required,
});

export const customerRelatedSchemas: readonly CustomerRelatedSchema[] = [
  {
    resource: 'identifiers',
    label: 'Identificadores',
    permission: 'customers.identifiers.manage',
    fields: [
      {
        key: 'country_code',
        label: 'País',
        type: 'SELECT',
        options: relatedCountryOptions,
        required: true,
      },
      {
        key: 'identifier_type',
        label: 'Tipo',
        type: 'SELECT',
        options: identifierTypeOptions,
        required: true,
      },
      { ...field('value', 'Valor', true), masked: true },
      primary,
      { key: 'is_verified', label: 'Verificado', type: 'BOOLEAN' },
    ],
  },
  {
    resource: 'contacts',
    label: 'Contatos',
    permission: 'customers.contacts.manage',
    fields: [
      field('name', 'Nome', true),
      field('email', 'E-mail'),
      field('phone', 'Telefone'),
      field('mobile', 'Celular'),
      field('role', 'Papel'),
      field('department', 'Departamento'),
      primary,
    ],
  },
  {
    resource: 'addresses',
    label: 'Endereços',
    permission: 'customers.addresses.manage',
    fields: [
      {
        key: 'address_type',
        label: 'Tipo',
        type: 'SELECT',
        options: options([
          ['home', 'Residencial'],
          ['work', 'Comercial'],
          ['other', 'Outro'],
        ]),
        required: true,
      },
      { key: 'country_code', label: 'País', type: 'SELECT', options: relatedCountryOptions },
      field('postal_code', 'CEP'),
      field('state_code', 'Estado'),
      field('city', 'Cidade', true),
      field('district', 'Bairro'),
      field('street', 'Logradouro', true),
      field('number', 'Número'),
      field('complement', 'Complemento'),
      primary,
    ],
  },
  {
    resource: 'relationships',
    label: 'Relacionamentos',
    permission: 'customers.relationships.manage',
    fields: [
      field('target_customer_id', 'Cliente vinculado', true),
      {
        key: 'relationship_type',
        label: 'Tipo',
        type: 'SELECT',
        options: options([
          ['parent', 'Responsável'],
          ['guardian', 'Tutor'],
          ['spouse', 'Cônjuge'],
          ['representative', 'Representante'],
        ]),
        required: true,
      },
    ],
  },
  {
    resource: 'notes',
    label: 'Notas',
    permission: 'customers.notes.manage',
    fields: [
      field('content', 'Nota', true),
      { key: 'is_pinned', label: 'Fixar no topo', type: 'BOOLEAN' },
    ],
  },
  {
    resource: 'types',
    label: 'Categorias',
    permission: 'customers.types.manage',
    fields: [field('customer_type_id', 'Categoria', true)],
  },
  {
    resource: 'tags',
    label: 'Tags',
    permission: 'customers.tags.manage',
    fields: [field('tag_id', 'Tag', true)],
  },
];

export function relatedSchemaOf(resource: string): CustomerRelatedSchema | null {
  return customerRelatedSchemas.find((schema) => schema.resource === resource) ?? null;
}

/**
 * The sub-record body. `shown` holds the values the dialog opened with: a masked field still
 * holding what the server showed is left out, so the mask never overwrites the stored value.
 */
export function buildRelatedPayload(
  schema: CustomerRelatedSchema,
  values: Readonly<Record<string, unknown>>,
  shown: Readonly<Record<string, unknown>> = {},
): Record<string, unknown> {
  const keys = new Set(schema.fields.map((f) => f.key));
  const masked = new Set(schema.fields.filter((f) => f.masked).map((f) => f.key));
  const unchanged = (key: string, value: unknown) =>
    Object.hasOwn(shown, key) && String(value).trim() === String(shown[key] ?? '').trim();
  const body: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(values)) {
    if (!keys.has(key) || value === '' || value === null || value === undefined) continue;
    if (masked.has(key) && unchanged(key, value)) continue;
    if (typeof value === 'boolean') body[key] = value;
    else if (key.endsWith('_id')) {
      const n = Number(value);
      if (Number.isFinite(n) && n > 0) body[key] = n;
    } else body[key] = value;
  }
  for (const flag of ['is_primary', 'is_verified']) {
    if (keys.has(flag)) body[flag] = values[flag] === true;
  }
  return body;
}

export interface PickerOption {
  id: number;
  label: string;
}

export function toPickerOptions(rows: readonly unknown[], emptyLabel: string): PickerOption[] {
  const picked = rows.flatMap((row) => {
    const r = asObject(row) ?? {};
    const id = Number(r['id']);
    const raw = [r['name'], r['label'], r['code']].find((v) => v !== undefined && v !== null);
    const label = raw === undefined ? '' : String(raw).trim();
    return Number.isFinite(id) && id > 0 && label !== '' ? [{ id, label }] : [];
  });
  return picked.length > 0 ? picked : [{ id: 0, label: emptyLabel }];
}

// ---- Consents ----

export const consentPurposes: readonly { value: ConsentPurpose; label: string }[] = [
  { value: 'customer_management', label: 'Gestão do cliente' },
  { value: 'marketing', label: 'Marketing' },
  { value: 'analytics', label: 'Análise' },
  { value: 'profiling', label: 'Perfilamento' },
  { value: 'third_party_sharing', label: 'Compartilhamento com terceiros' },
];

export const consentStatuses: readonly FieldOption[] = options([
  ['granted', 'Concedido'],
  ['revoked', 'Revogado'],
]);

export function consentIsGranted(consent: CustomerConsent | null | undefined): boolean {
  return !!consent && String(consent.status ?? '').toLowerCase() === 'granted';
}

export function buildConsentBody(
  purpose: string,
  status: string,
  version = '1.0',
  source = 'ui',
): CustomerConsent {
  const body: CustomerConsent = { version, source };
  if (consentPurposes.some((p) => p.value === purpose)) body.purpose = purpose as ConsentPurpose;
  if (status === 'granted' || status === 'revoked') body.status = status;
  return body;
}

// ---- Sections and URLs ----

export interface CustomerSection extends ModuleTab {
  resource: 'customer-types' | 'tags' | 'custom-fields' | null;
}

export const customerSections: readonly CustomerSection[] = [
  { id: 'customers', path: 'customers', index: '01', label: 'Todos os clientes', resource: null },
  { id: 'types', path: 'categories', index: '02', label: 'Categorias', resource: 'customer-types' },
  { id: 'tags', path: 'tags', index: '03', label: 'Tags', resource: 'tags' },
  {
    id: 'fields',
    path: 'layout',
    index: '04',
    label: 'Layout do cadastro',
    resource: 'custom-fields',
  },
];

export const defaultCustomerSection = 'customers';

export type CustomerRecordTab =
  | 'overview'
  | 'types'
  | 'tags'
  | 'identifiers'
  | 'addresses'
  | 'contacts'
  | 'relationships'
  | 'notes'
  | 'audit'
  | 'privacy';

export const customerRecordSections: Readonly<Record<CustomerRecordTab, string>> = {
  overview: 'customers',
  types: 'categories',
  tags: 'tags',
  identifiers: 'identifiers',
  addresses: 'addresses',
  contacts: 'contacts',
  relationships: 'relationships',
  notes: 'notes',
  audit: 'audit',
  privacy: 'privacy',
};

/** The record tab of a URL section (`overview` for anything else). */
export function customerRecordTabOf(section: string | null | undefined): CustomerRecordTab {
  const entry = Object.entries(customerRecordSections).find(([, path]) => path === section);
  return (entry?.[0] as CustomerRecordTab | undefined) ?? 'overview';
}

export interface CustomerDetailTab {
  id: CustomerRecordTab;
  label: string;
  permission?: string;
}

export const customerDetailTabs: readonly CustomerDetailTab[] = [
  { id: 'overview', label: 'Geral' },
  { id: 'types', label: 'Categorias' },
  { id: 'identifiers', label: 'Identificadores' },
  { id: 'addresses', label: 'Endereços' },
  { id: 'contacts', label: 'Contatos' },
  { id: 'tags', label: 'Tags' },
  { id: 'relationships', label: 'Relacionamentos' },
  { id: 'notes', label: 'Notas', permission: 'customers.notes.read' },
  { id: 'audit', label: 'Histórico', permission: 'customers.audit.read' },
  { id: 'privacy', label: 'Privacidade' },
];

export function visibleDetailTabs(can: (permission: string) => boolean): CustomerDetailTab[] {
  return customerDetailTabs.filter((tab) => !tab.permission || can(tab.permission));
}

export function customerRecordUrl(
  base: string,
  id: number | string | null | undefined,
  tab: CustomerRecordTab = 'overview',
): string {
  const target = id === null || id === undefined || id === '' || id === 'new' ? 'new' : id;
  return `${base}/customers/${target}/${customerRecordSections[tab] ?? 'customers'}`;
}

export function newCustomerUrl(base: string): string {
  return `${base}/customers/new/customers`;
}

// ---- Categories and tags ----

export function slugifyCode(
  code: string | null | undefined,
  name: string | null | undefined,
): string {
  let source = (code ?? '').trim().toLowerCase();
  if (source === '') source = (name ?? '').trim().toLowerCase();
  return source
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9_-]+/g, '_')
    .replace(/^[^a-z]*/, '')
    .replace(/_{2,}/g, '_')
    .replace(/^[-_]+|[-_]+$/g, '')
    .slice(0, 100);
}

export function normalizeBaseType(value: unknown): 'business' | 'individual' {
  return value === 'company' || value === 'business' ? 'business' : 'individual';
}

export function normalizeCountryCode(value: unknown): string {
  return String(value ?? '')
    .trim()
    .toUpperCase()
    .slice(0, 2);
}

export function buildCatalogPayload(
  record: Readonly<Record<string, unknown>>,
  resource: string,
): Record<string, unknown> {
  const trimmed = (value: unknown) =>
    value === null || value === undefined ? '' : String(value).trim();
  let name = trimmed(record['name']);
  const description = trimmed(record['description']);
  if (resource === 'tags') {
    name = name.toLowerCase().replace(/\s+/g, ' ');
    return { name, description };
  }
  if (resource !== 'customer-types') return {};
  const country = normalizeCountryCode(record['country_code']);
  return {
    name,
    code: slugifyCode(record['code'] as string | undefined, record['name'] as string | undefined),
    description,
    base_type: normalizeBaseType(record['base_type'] ?? 'individual'),
    country_code: country || 'BR',
    is_active: record['is_active'] !== false,
  };
}

/** The values answered by the custom-field endpoint, keyed `custom:<id>`. */
export function customValuesFrom(
  values: readonly CustomFieldValue[] | null | undefined,
): Record<string, unknown> {
  const map: Record<string, unknown> = {};
  for (const value of values ?? []) {
    if (value?.custom_field_id === undefined || value?.custom_field_id === null) continue;
    map[`custom:${value.custom_field_id}`] = value.value ?? '';
  }
  return map;
}
