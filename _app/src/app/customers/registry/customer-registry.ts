// Columns, sort, filters and cell texts of the customer registry table.
import { CustomerContact } from '../../core/api/customer.models';
import { ColumnPreferenceOptions } from '../../shared/registry/column-preference';
import { SortOption } from '../../shared/registry/registry-menus';
import { CustomerRow } from '../customer-list.logic';

export const customerColumnOptions: readonly { key: string; label: string }[] = [
  { key: 'display_name', label: 'Cliente' },
  { key: 'primary_contact', label: 'Contato principal' },
  { key: 'base_type', label: 'Tipo' },
  { key: 'status', label: 'Situação' },
  { key: 'created_at', label: 'Criado em' },
  { key: 'updated_at', label: 'Atualizado em' },
  { key: 'country_code', label: 'País' },
  { key: 'id', label: 'Identificador' },
];

export const maxVisibleColumns = 4;

export const customerColumnPreference: ColumnPreferenceOptions = {
  list: 'customers',
  known: customerColumnOptions.map((c) => c.key),
  locked: 'display_name',
  defaults: ['display_name', 'primary_contact', 'base_type', 'status'],
  max: maxVisibleColumns,
  legacy: [
    ['display_name', 'primary_contact', 'status', 'created_at'],
    ['display_name', 'primary_contact', 'status', 'country_code'],
  ],
};

export const customerSortOptions: readonly SortOption[] = [
  { key: 'display_name', label: 'Nome' },
  { key: 'created_at', label: 'Criado em' },
  { key: 'updated_at', label: 'Atualizado em' },
];

export const statusFilterOptions: readonly { value: string; label: string }[] = [
  { value: '', label: 'Todas' },
  { value: 'pending', label: 'Pendente' },
  { value: 'active', label: 'Ativo' },
  { value: 'inactive', label: 'Inativo' },
  { value: 'blocked', label: 'Bloqueado' },
  { value: 'archived', label: 'Arquivado' },
];

export const baseTypeFilterOptions: readonly { value: string; label: string }[] = [
  { value: '', label: 'Todos' },
  { value: 'business', label: 'Empresa' },
  { value: 'individual', label: 'Pessoa física' },
];

export function customerSubtitle(row: CustomerRow): string {
  return row.trade_name || row.legal_name || 'Sem razão social';
}

export function customerAvatarName(row: CustomerRow): string {
  return row.display_name || row.trade_name || row.legal_name || '';
}

export function contactChannel(contact: CustomerContact | null | undefined): string {
  return contact?.email || contact?.mobile || contact?.phone || '';
}

const statusLabels: Readonly<Record<string, string>> = {
  active: 'ATIVO',
  pending: 'PENDENTE',
  inactive: 'INATIVO',
  blocked: 'BLOQUEADO',
  archived: 'ARQUIVADO',
};

export function statusLabel(status: string | null | undefined): string {
  if (!status) return '—';
  return statusLabels[status] ?? status.toUpperCase();
}

export function statusTone(
  status: string | null | undefined,
): 'active' | 'pending' | 'blocked' | 'inactive' {
  return status === 'active' || status === 'pending' || status === 'blocked' ? status : 'inactive';
}

/** 152 px, 160 px per visible column and 44 px for the selection column. */
export function tableMinWidth(visibleColumns: number, selectable: boolean): number {
  return 152 + 160 * visibleColumns + (selectable ? 44 : 0);
}
