// The sections of the customers area and of a customer's record, and their addresses.
import { ModuleTab } from '../shared/module-kit/module-tabs';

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
