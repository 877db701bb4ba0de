// Test helpers: operations and lines with only the fields a case cares about.
import { ComposerLine, SalesOperation } from './composer.models';
import { createOperation } from './composer-operations';
import { withTotal } from './composer-math';

export const seller = {
  id: 5,
  name: 'Ana Souza',
  email: 'ana@x',
  role: 'Operador comercial',
  isSelf: true,
};

export function line(overrides: Partial<ComposerLine> = {}): ComposerLine {
  return withTotal({
    catalogItemId: 1,
    catalogKind: 'product',
    name: 'Pão',
    sku: 'PAO',
    unit: 'un',
    quantity: 1,
    unitPrice: 10,
    discountPercent: 0,
    discountAmount: 0,
    totalPrice: 0,
    availableStock: 10,
    maxDiscountPercent: null,
    minPrice: null,
    ...overrides,
  });
}

export function operation(overrides: Partial<SalesOperation> = {}): SalesOperation {
  return { ...createOperation('sales', 'VEN-0001', seller), ...overrides };
}
