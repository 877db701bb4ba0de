import { CustomerRelated } from '../../core/api/customer.models';
import { formatDateTime } from '../../shared/format/date';
import { CustomerRow } from '../customer-list.logic';
import {
  classificationLabel,
  customerStatusLabel,
  historyActionLabel,
  historyEntityLabel,
  purposeLabel,
} from '../customer-words';

export type DetailRow = Record<string, unknown>;
export type DetailLists = Record<CustomerRelated, DetailRow[]>;
/** A term and its description in a summary tab. */
export type DetailField = readonly [label: string, value: string];
/** One sub-record of a list tab: what it is, its detail and an optional mark. */
export interface DetailLine {
  readonly label: string;
  readonly value: string;
  readonly mark?: string;
}

export const emptyDetailLists = (): DetailLists => ({
  identifiers: [],
  addresses: [],
  contacts: [],
  types: [],
  tags: [],
  relationships: [],
  notes: [],
  audit: [],
});

const dash = (v: unknown): string => (v === null || v === undefined || v === '' ? '—' : String(v));
const dateTime = (v: unknown): string => formatDateTime(v, '—');

/** The first of the keys that holds a value, as text. */
export function detailText(row: DetailRow, ...keys: string[]): string {
  for (const key of keys) {
    const value = row[key];
    if (value !== null && value !== undefined && value !== '') return String(value);
  }
  return '';
}

export function overviewFields(c: CustomerRow, createdAt: string): DetailField[] {
  return [
    ['Nome exibido', dash(c.display_name)],
    ['Razão social', dash(c.legal_name)],
    ['Nome fantasia', dash(c.trade_name)],
    ['Situação', dash(customerStatusLabel(c.status))],
    ['Tipo', c.base_type === 'business' ? 'Empresa' : 'Pessoa física'],
    ['País', dash(c.country_code)],
    ['Classificação', dash(classificationLabel(c.data_classification))],
    ['Criado em', createdAt],
  ];
}

export function privacyFields(c: CustomerRow): DetailField[] {
  return [
    ['Finalidade', dash(purposeLabel(c.processing_purpose))],
    ['Base legal', dash(c.legal_basis)],
    ['Origem', dash(c.data_origin)],
    ['Classificação', dash(classificationLabel(c.data_classification))],
    ['Retenção legal', c.legal_hold ? 'Ativa' : 'Não'],
  ];
}

/** The filled custom values, each under its field number. */
export function customFields(values: Record<string, unknown>): DetailField[] {
  return Object.entries(values)
    .filter(([, v]) => v !== null && v !== undefined && v !== '')
    .map(([id, v]) => [`Campo ${id}`, String(v)]);
}

const named = (row: DetailRow): DetailLine => ({
  label: detailText(row, 'name', 'label') || '—',
  value: detailText(row, 'code', 'description'),
});

function addressValue(row: DetailRow): string {
  const district = detailText(row, 'district');
  const place = `${detailText(row, 'city')} · ${detailText(row, 'state_code')}`;
  return district ? `${district} · ${place}` : place;
}

const lineOf: Record<CustomerRelated, (row: DetailRow) => DetailLine> = {
  types: named,
  tags: named,
  identifiers: (row) => ({
    label: detailText(row, 'identifier_type').toUpperCase(),
    value: detailText(row, 'value'),
    mark: row['is_verified'] ? 'Verificado' : undefined,
  }),
  contacts: (row) => ({
    label: detailText(row, 'name'),
    value: detailText(row, 'email', 'mobile', 'phone') || 'Sem e-mail',
    mark: row['is_primary'] ? 'Principal' : undefined,
  }),
  addresses: (row) => ({
    label: `${detailText(row, 'street')}, ${detailText(row, 'number')}`,
    value: addressValue(row),
    mark: row['is_primary'] ? 'Principal' : undefined,
  }),
  relationships: (row) => ({
    label: detailText(row, 'relationship_type') || 'Relacionamento',
    value: `Cliente #${detailText(row, 'target_customer_id')}`,
  }),
  notes: (row) => ({
    label: detailText(row, 'body', 'content'),
    value: dateTime(row['created_at']),
  }),
  audit: (row) => ({
    label: historyActionLabel(detailText(row, 'action')),
    value: `${historyEntityLabel(detailText(row, 'entity_type'))} · ${dateTime(row['created_at'])}`,
  }),
};

export const detailEmptyText: Record<CustomerRelated, string> = {
  types: 'Nenhuma categoria associada.',
  tags: 'Nenhuma tag aplicada.',
  identifiers: 'Nenhum documento cadastrado.',
  contacts: 'Nenhum contato cadastrado.',
  addresses: 'Nenhum endereço cadastrado.',
  relationships: 'Nenhum relacionamento cadastrado.',
  notes: 'Nenhuma nota registrada.',
  audit: 'Nenhum histórico disponível.',
};

export function isDetailList(tab: string): tab is CustomerRelated {
  return Object.hasOwn(detailEmptyText, tab);
}

export function detailLines(tab: CustomerRelated, lists: DetailLists): DetailLine[] {
  return lists[tab].map(lineOf[tab]);
}
