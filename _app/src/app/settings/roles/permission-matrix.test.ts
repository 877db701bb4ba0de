import { normalizePermission } from '../shared/settings-normalize';
import {
  actionName,
  currentGroup,
  moduleName,
  permissionGroups,
  selectedCountText,
  shownPermissions,
  toggleGroup,
  visibleGroups,
} from './permission-matrix';

const catalogue = [
  { id: 1, name: 'customers.read' },
  { id: 2, name: 'customers.export' },
  { id: 3, name: 'customers.create' },
  { id: 4, name: 'customers.update' },
  { id: 5, name: 'customers.delete' },
  { id: 6, name: 'audit.read' },
  { id: 7, name: 'products.stock.manage' },
  { id: 8, name: 'products.export' },
].map(normalizePermission);

describe('permission matrix', () => {
  it.each([
    [0, '0 selecionadas'],
    [1, '1 selecionada'],
    [2, '2 selecionadas'],
  ])('counts %i chosen as %j', (count, text) => {
    expect(selectedCountText(count)).toBe(text);
  });

  it('groups by module, sorted by key, and names modules and actions', () => {
    const groups = permissionGroups(catalogue);
    expect(groups.map((g) => [g.key, g.name, g.permissions.length])).toEqual([
      ['audit', 'Trilhas de Auditoria', 1],
      ['customers', 'Clientes & Contatos', 5],
      ['products', 'Products', 2],
    ]);
    expect([actionName('export'), actionName('bulk_send'), moduleName('price_lists.v2')]).toEqual([
      'Exportar',
      'Bulk send',
      'Price lists v2',
    ]);
  });

  it('searching export keeps the groups with an export action and, inside, only those', () => {
    const visible = visibleGroups(permissionGroups(catalogue), ' Export ');
    expect(visible.map((g) => g.key)).toEqual(['customers', 'products']);
    const group = currentGroup(visible, null);
    expect(shownPermissions(group, 'export').map((p) => p.name)).toEqual(['customers.export']);
    expect(currentGroup(visible, 'audit')?.key).toBe('customers');
  });

  it('"Marcar todas" with 2 of 5 chosen chooses all five; again clears them and keeps other groups', () => {
    const customers = permissionGroups(catalogue).find((g) => g.key === 'customers')!;
    const all = toggleGroup([6, 2, 4], customers);
    expect(all).toEqual([6, 2, 4, 1, 3, 5]);
    expect(toggleGroup(all, customers)).toEqual([6]);
  });
});
