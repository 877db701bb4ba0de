// The registry's columns and sort options, and how a stored column choice is read back.

export type SupplierColumn =
  | 'legal_name'
  | 'tax_id'
  | 'contact'
  | 'payment_terms_days'
  | 'website'
  | 'status'
  | 'updated_at'
  | 'id';

export const supplierColumns: readonly { key: SupplierColumn; label: string }[] = [
  { key: 'legal_name', label: 'Fornecedor' },
  { key: 'tax_id', label: 'Documento' },
  { key: 'contact', label: 'Contato' },
  { key: 'payment_terms_days', label: 'Prazo' },
  { key: 'website', label: 'Website' },
  { key: 'status', label: 'Situação' },
  { key: 'updated_at', label: 'Atualizado' },
  { key: 'id', label: 'Identificador' },
];

export const defaultSupplierColumns: readonly SupplierColumn[] = [
  'legal_name',
  'tax_id',
  'contact',
  'status',
];
export const SUPPLIER_COLUMNS_LIST = 'suppliers';

export const supplierSortOptions: readonly { key: string; label: string }[] = [
  { key: 'legal_name', label: 'Razão social' },
  { key: 'trade_name', label: 'Nome fantasia' },
  { key: 'tax_id', label: 'Documento' },
  { key: 'payment_terms_days', label: 'Prazo de pagamento' },
  { key: 'status', label: 'Situação' },
  { key: 'created_at', label: 'Criado em' },
  { key: 'updated_at', label: 'Atualizado em' },
];

/** "<label> · crescente" or "· decrescente"; a key that is no option reads "Atualizado recentemente". */
export function sortLabel(sort: string): string {
  const descending = sort.startsWith('-');
  const key = descending ? sort.slice(1) : sort;
  const option = supplierSortOptions.find((o) => o.key === key);
  if (!option) return 'Atualizado recentemente';
  return `${option.label} · ${descending ? 'decrescente' : 'crescente'}`;
}
