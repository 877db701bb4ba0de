// Pure rules of the customer record page: row texts, sorting, authors and the sub-record dialog.
import { Member } from '../../core/api/member.models';
import { RelatedField } from '../../shared/registry/related-record';
import { CustomerRelatedSchema, PickerOption } from '../customer-related-schema';

type Row = Record<string, unknown>;

const text = (row: Row, ...keys: string[]): string => {
  for (const key of keys) {
    const value = row[key];
    if (value !== null && value !== undefined && value !== '') return String(value);
  }
  return '';
};

export interface RowTexts {
  title: string;
  subtitle: string;
}

export function relatedRowTexts(tab: string, row: Row, revealed?: string): RowTexts {
  switch (tab) {
    case 'identifiers':
      return {
        title: text(row, 'identifier_type').toUpperCase() || 'Documento',
        subtitle: revealed || text(row, 'value'),
      };
    case 'addresses': {
      const street = text(row, 'street');
      const district = text(row, 'district');
      return {
        title: street ? `${street}, ${text(row, 'number')}` : 'Endereço',
        subtitle: `${district ? `${district} · ` : ''}${text(row, 'city')}`,
      };
    }
    case 'contacts':
      return {
        title: text(row, 'name') || 'Contato',
        subtitle: text(row, 'email', 'mobile', 'phone'),
      };
    case 'relationships':
      return {
        title: text(row, 'relationship_type') || 'Relacionamento',
        subtitle: `Cliente #${text(row, 'target_customer_id')}`,
      };
    case 'notes':
      return { title: text(row, 'content', 'body') || 'Nota', subtitle: text(row, 'created_at') };
    default:
      return {
        title: text(row, 'name', 'label') || 'Registro',
        subtitle: text(row, 'code', 'description'),
      };
  }
}

/** Newest first, comparing the raw `created_at` texts. */
export function newestFirst<T extends Row>(rows: readonly T[]): T[] {
  return [...rows].sort((a, b) =>
    String(b['created_at'] ?? '').localeCompare(String(a['created_at'] ?? '')),
  );
}

/** A member's name: `name`, `full_name`, first and last name, else the e-mail. */
export function memberName(member: Partial<Member> & Row): string {
  const first = text(member, 'first_name');
  const last = text(member, 'last_name');
  return (
    text(member, 'name', 'full_name').trim() || `${first} ${last}`.trim() || text(member, 'email')
  );
}

/** Names of members keyed by the user id the history rows carry (else the member id). */
export function memberNamesOf(members: readonly (Partial<Member> & Row)[]): Record<string, string> {
  const names: Record<string, string> = {};
  for (const member of members) {
    const id = String(member.user_id ?? member.id ?? '').trim();
    const name = memberName(member);
    if (id && name) names[id] = name;
  }
  return names;
}

export function auditAuthor(row: Row, memberNames: Readonly<Record<string, string>>): string {
  const id = String(row['user_id'] ?? '').trim();
  if (id === '' || id === '0') return 'Sistema';
  return memberNames[id] ?? `Usuário #${id}`;
}

/** The dialog's controls for a schema; id fields with picker options become pickers. */
export function relatedDialogFields(
  schema: CustomerRelatedSchema,
  pickers: Readonly<Record<string, readonly PickerOption[]>>,
): RelatedField[] {
  return schema.fields.map((field): RelatedField => {
    const picker = field.key.endsWith('_id') ? pickers[field.key] : undefined;
    if (picker) {
      return {
        key: field.key,
        label: field.label,
        type: 'picker',
        required: field.required,
        options: picker.map((o) => ({ value: o.id, label: o.label })),
      };
    }
    if (field.type === 'SELECT') {
      return {
        key: field.key,
        label: field.label,
        type: 'select',
        required: field.required,
        options: field.options,
      };
    }
    if (field.type === 'BOOLEAN') return { key: field.key, label: field.label, type: 'boolean' };
    return {
      key: field.key,
      label: field.label,
      type: 'text',
      required: field.required,
      full: field.key === 'content',
    };
  });
}

/** The labels of the schema's required fields that are blank after trimming. */
export function missingRelatedFields(
  schema: CustomerRelatedSchema,
  values: Readonly<Row>,
): string[] {
  return schema.fields
    .filter((field) => field.required)
    .filter((field) => String(values[field.key] ?? '').trim() === '')
    .map((field) => field.label);
}
