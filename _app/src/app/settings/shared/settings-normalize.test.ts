import {
  normalizeControls,
  normalizePermission,
  normalizeRole,
  readList,
  roleWriteBody,
} from './settings-normalize';
import { defaultControls } from './settings.models';
import { settingsRights } from './settings-rights';

describe('list envelopes', () => {
  const roles = [{ id: 1 }, { id: 2 }];
  it.each([
    ['a bare array', roles, roles],
    ['items', { items: roles }, roles],
    ['data', { data: roles }, roles],
    ['data as an object', { data: { id: 1 } }, []],
    ['an empty answer', null, []],
    ['a text', 'x', []],
  ])('%s', (_name, answer, expected) => {
    expect(readList(answer)).toEqual(expected);
  });
});

describe('permission derivation', () => {
  it.each([
    ['customers.read', { name: 'customers.read' }, { resource: 'customers', action: 'read' }],
    [
      'products.stock.manage',
      { name: 'products.stock.manage' },
      { resource: 'products', action: 'manage' },
    ],
    [
      'the server values',
      { name: 'a.b', resource: 'storage', action: 'upload' },
      { resource: 'storage', action: 'upload' },
    ],
    ['no name', { id: 9 }, { resource: 'outros', action: '', name: '', slug: '', description: '' }],
  ])('%s', (_name, raw, expected) => {
    expect(normalizePermission(raw)).toMatchObject(expected);
  });
});

describe('normalizeRole', () => {
  it.each([
    [
      'a count without a list',
      { id: '4', permissions_count: 12 },
      { id: 4, permissions_count: 12, permissions: [] },
    ],
    [
      'three permissions and no count',
      { id: 1, permissions: [{ id: 1 }, { id: 2 }, { id: 3 }] },
      { permissions_count: 3 },
    ],
    ['neither', { id: 1, permissions: 'all' }, { permissions_count: 0, permissions: [] }],
    [
      'missing texts and flag',
      { id: 2 },
      { name: '', slug: '', description: '', is_system: false },
    ],
  ])('%s', (_name, raw, expected) => {
    expect(normalizeRole(raw)).toMatchObject(expected);
  });
});

describe('roleWriteBody', () => {
  it('leaves an empty description out', () => {
    expect(roleWriteBody(' Caixa ', '  ', [3, 1])).toEqual({
      name: 'Caixa',
      permission_ids: [3, 1],
    });
    expect(Object.keys(roleWriteBody('A', 'B', []))).toEqual([
      'name',
      'description',
      'permission_ids',
    ]);
  });
});

describe('normalizeControls', () => {
  it('takes the booleans of the answer over the defaults', () => {
    expect(normalizeControls({ weekly_digest: true, require_2fa: 'no' })).toEqual({
      ...defaultControls,
      weekly_digest: true,
    });
    expect(normalizeControls(null)).toEqual(defaultControls);
  });
});

describe('settingsRights', () => {
  const user = (isSuperAdmin: boolean) => ({
    id: 1,
    firstName: '',
    lastName: '',
    name: '',
    email: '',
    status: 'active',
    isSuperAdmin,
  });
  it.each([
    [
      'no rights',
      [],
      false,
      { canManageOrganization: false, canInviteMembers: false, canManageModules: false },
    ],
    [
      'organizations.update',
      ['organizations.update'],
      false,
      { canManageOrganization: true, canManageModules: true, canManageRoles: false },
    ],
    [
      'modules:write',
      ['modules:write'],
      false,
      { canManageModules: true, canManageOrganization: false },
    ],
    ['users.create', ['users.create'], false, { canInviteMembers: true, canUpdateMembers: false }],
    [
      'a super administrator',
      [],
      true,
      {
        canManageOrganization: true,
        canRemoveMembers: true,
        canManageRoles: true,
        isSuperAdmin: true,
      },
    ],
  ])('%s', (_name, permissions, superAdmin, expected) => {
    expect(settingsRights({ user: user(superAdmin), permissions })).toMatchObject(expected);
  });
});
