import type { FormLayoutDocument, LayoutCoreField } from '../shared/form-layout/form-layout.models';
import { defaultRecordLayout } from '../shared/registry/record-form-layout';

export const SUPPLIER_LAYOUT_MODULE = 'suppliers';
export const SUPPLIER_LAYOUT_KEY = 'supplier_form_layout';
export const supplierRequiredFieldIds: readonly string[] = ['core:legal_name'];

export const supplierCoreFields: readonly LayoutCoreField[] = [
  { id: 'core:legal_name', name: 'Razão social', type: 'TEXT' },
  { id: 'core:trade_name', name: 'Nome fantasia', type: 'TEXT' },
  { id: 'core:tax_id', name: 'Documento fiscal', type: 'TEXT' },
  { id: 'core:status', name: 'Situação', type: 'SELECT' },
  { id: 'core:email', name: 'E-mail comercial', type: 'TEXT' },
  { id: 'core:phone', name: 'Telefone', type: 'TEXT' },
  { id: 'core:website', name: 'Website', type: 'TEXT' },
  { id: 'core:payment_terms_days', name: 'Prazo de pagamento (dias)', type: 'TEXT' },
  { id: 'core:notes', name: 'Observações', type: 'TEXT' },
];

export const defaultSupplierFormLayout: FormLayoutDocument = defaultRecordLayout(
  supplierRequiredFieldIds,
  {
    name: 'Dados principais',
    description: 'Informações essenciais do fornecedor.',
    fields: ['core:trade_name', 'core:tax_id', 'core:status'],
  },
);

export const supplierPreviewHints: Readonly<Record<string, string>> = {
  'core:status': 'Selecione uma opção...',
};
