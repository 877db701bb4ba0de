// Custom-field definitions and a layout builder shared by the customer form's tests.
import { FormLayoutDocument } from '../shared/form-layout/form-layout.models';
import { normalizeCustomerLayout } from './customer-form-layout';

export const definitions = [
  {
    id: 7,
    name: 'Segmento',
    field_type: 'select',
    description: 'vip:Cliente VIP|novo',
    is_required: true,
  },
  { id: 8, name: 'Limite', field_type: 'DECIMAL' },
  { id: 9, name: 'Cor', field_type: 'COLOR', is_active: false },
  { id: 10, name: 'Vazio', field_type: 'SELECT', description: '' },
  { id: 11, name: 'Estranho', field_type: 'GEO' },
];

export const layoutWith = (
  tabs: FormLayoutDocument['tabs'],
  placement?: 'in_sections',
): FormLayoutDocument =>
  normalizeCustomerLayout({ requiredPlacement: placement ?? 'separate_section', tabs });
