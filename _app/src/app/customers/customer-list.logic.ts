// Pure rules of the customer list page: data quality, shares, toasts and confirmation texts.
import { Customer } from '../core/api/customer.models';
import { formatShare } from '../shared/format/number';

export interface CustomerRow extends Customer {
  /** True while `hydrate` fetches the row's primary identifier, contact and address. */
  enriching?: boolean;
}

export type RegistryBulkAction = 'archive' | 'delete';

export interface PendingCustomerAction {
  action: RegistryBulkAction;
  ids: number[];
  label: string | null;
}

export interface CustomerHealth {
  score: number;
  pendingDocuments: number;
  contactsWithoutEmail: number;
  addressesWithoutComplement: number;
  reviews: number;
}

const filled = (value: unknown) =>
  value !== null && value !== undefined && String(value).trim() !== '';

export function customerHealth(
  raw: readonly Customer[],
  rows: readonly CustomerRow[],
): CustomerHealth {
  if (raw.length === 0) {
    return {
      score: 0,
      pendingDocuments: 0,
      contactsWithoutEmail: 0,
      addressesWithoutComplement: 0,
      reviews: 0,
    };
  }
  const complete = raw.filter(
    (c) =>
      filled(c.display_name) &&
      filled(c.country_code) &&
      filled(c.legal_basis) &&
      filled(c.base_type),
  ).length;
  return {
    score: Math.round((100 * complete) / raw.length),
    pendingDocuments: rows.filter(
      (r) => r.primaryIdentifier && r.primaryIdentifier.is_verified === false,
    ).length,
    contactsWithoutEmail: rows.filter((r) => !filled(r.primaryContact?.email)).length,
    addressesWithoutComplement: rows.filter(
      (r) => r.primaryAddress && !filled(r.primaryAddress.complement),
    ).length,
    reviews: raw.filter((c) => c.status !== 'active').length,
  };
}

export function companyCount(raw: readonly Customer[]): number {
  return raw.filter((c) => c.base_type === 'business').length;
}

/** The banner's and the strip's figures; each is null until what it counts has been read. */
export interface CustomerFigures {
  total: number | null;
  companies: number | null;
  individuals: number | null;
  health: CustomerHealth | null;
}

/**
 * `total` is the base's total once a list page or the one-row count answered; the other figures
 * count the rows of a list page, so they stand only once a page has been read (`raw` null before).
 */
export function customerFigures(
  total: number | null,
  raw: readonly Customer[] | null,
  rows: readonly CustomerRow[],
): CustomerFigures {
  if (raw === null) return { total, companies: null, individuals: null, health: null };
  const companies = companyCount(raw);
  return {
    total,
    companies,
    individuals: raw.length - companies,
    health: customerHealth(raw, rows),
  };
}

/** "25% da base": a count over the rows it was counted in. */
export function shareOfBase(count: number, total: number): string {
  return `${formatShare(count, total)} da base`;
}

/** The figure a bulk answer reports (`data.affected` when it is a number), else the ids sent. */
export function bulkAffected(answer: unknown, sent: number): number {
  const affected = (answer as { data?: { affected?: unknown } } | null)?.data?.affected;
  return typeof affected === 'number' && Number.isFinite(affected) ? affected : sent;
}

export function bulkToast(action: RegistryBulkAction, count: number): string {
  const many = count !== 1;
  const noun = many ? 'clientes' : 'cliente';
  const verb = action === 'archive' ? 'arquivado' : 'excluído';
  return `${count} ${noun} ${verb}${many ? 's' : ''}.`;
}

export interface ConfirmTexts {
  title: string;
  warning: string;
  confirmLabel: string;
  destructive: boolean;
  description: string;
}

export function confirmTexts(pending: PendingCustomerAction): ConfirmTexts {
  const remove = pending.action === 'delete';
  const description = pending.label
    ? `${pending.label} ${remove ? 'será removido permanentemente.' : 'deixará de aparecer na base ativa.'}`
    : pending.ids.length === 1
      ? '1 cliente será afetado.'
      : `${pending.ids.length} clientes serão afetados.`;
  return remove
    ? {
        title: 'Excluir definitivamente',
        warning:
          'Esta ação não pode ser desfeita. Os dados do cliente serão apagados conforme a política de retenção da organização.',
        confirmLabel: 'Excluir definitivamente',
        destructive: true,
        description,
      }
    : {
        title: 'Arquivar clientes',
        warning: 'O registro sairá da base ativa e ficará disponível para consulta por status.',
        confirmLabel: 'Arquivar',
        destructive: false,
        description,
      };
}

export const customerRowColours: readonly string[] = [
  '#f0aa1e',
  '#78ddd6',
  '#eca9c5',
  '#c6da60',
  '#a9c9f0',
  '#f0b48e',
];

export function customerRowColour(row: Pick<Customer, 'display_name' | 'id'>): string {
  const seed = row.display_name || String(row.id ?? '');
  let h = 0;
  for (let i = 0; i < seed.length; i++) h = (Math.imul(h, 31) + seed.charCodeAt(i)) | 0;
  return customerRowColours[Math.abs(h) % customerRowColours.length];
}

export function recordCountText(total: number): string {
  return `${total} ${total === 1 ? 'registro' : 'registro(s)'}`;
}
