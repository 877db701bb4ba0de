// The customer's related records (identifiers, addresses, contacts…): their fields, bodies
// and pickers.
import { CustomerRelated } from '../core/api/customer.models';
import { FieldOption, fieldOptions } from './customer-form-layout';

const asObject = (value: unknown): Record<string, unknown> | null =>
  value !== null && typeof value === 'object' && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : null;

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

export const identifierTypeOptions: readonly FieldOption[] = fieldOptions([
  ['cpf', 'CPF'],
  ['cnpj', 'CNPJ'],
  ['rut', 'RUT'],
  ['ruc', 'RUC'],
  ['nit', 'NIT'],
  ['rfc', 'RFC'],
]);

export const relatedCountryOptions: readonly FieldOption[] = fieldOptions([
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
        options: fieldOptions([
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
        options: fieldOptions([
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
