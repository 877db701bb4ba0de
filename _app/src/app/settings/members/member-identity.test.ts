import { Member } from '../../core/api/member.models';
import {
  cleanMember,
  cleanMemberText,
  heldRoleIds,
  isAdministrator,
  isMe,
  isOwner,
  memberDisplayName,
  memberInitials,
  roleDifference,
  shownMemberRoles,
} from './member-identity';

const member = (patch: Partial<Member>): Member => ({
  id: 1,
  user_id: 7,
  first_name: '',
  last_name: '',
  email: '',
  status: 'active',
  roles: [],
  ...patch,
});

describe('member text cleaner', () => {
  it.each([
    [' Ana ', 'Ana'],
    ['null', ''],
    ['undefined', ''],
    [42, ''],
    [null, ''],
  ])('%j gives %j', (value, expected) => {
    expect(cleanMemberText(value)).toBe(expected);
  });

  it('cleans a member: no empty last name, empty avatar null, status filled', () => {
    const cleaned = cleanMember(
      member({
        first_name: ' Ana',
        last_name: 'null',
        avatar_url: '',
        email: 'undefined',
        status: '',
      }),
    );
    expect(cleaned).toMatchObject({
      first_name: 'Ana',
      email: '',
      avatar_url: null,
      status: 'active',
    });
    expect('last_name' in cleaned).toBe(false);
  });
});

describe('member identity', () => {
  it.each([
    ['first and last name', { first_name: 'ana', last_name: 'souza' }, 'ana souza', 'AS'],
    ['first name only', { first_name: 'Bruno' }, 'Bruno', 'BR'],
    ['e-mail only', { email: 'caio@x.com' }, 'caio@x.com', 'CA'],
    ['nothing', {}, 'Membro #7', 'MB'],
  ])('%s', (_name, patch, name, initials) => {
    const m = member(patch);
    expect([memberDisplayName(m), memberInitials(m)]).toEqual([name, initials]);
  });

  const session = {
    id: '7',
    firstName: '',
    lastName: '',
    name: '',
    email: 'eu@x.com',
    status: 'active',
    isSuperAdmin: false,
  };
  it.each([
    ['the same id as text', member({ user_id: 7 }), true],
    ['the same e-mail', member({ user_id: 8, email: 'eu@x.com' }), true],
    ['someone else', member({ user_id: 8, email: 'outro@x.com' }), false],
  ])('isMe: %s', (_name, m, expected) => {
    expect(isMe(m, session)).toBe(expected);
    expect(isMe(m, null)).toBe(false);
  });

  it.each([
    ['is_owner', member({ is_owner: true }), true, true],
    [
      'slug organization_owner',
      member({ roles: [{ id: 1, slug: 'ORGANIZATION_OWNER' }] }),
      true,
      true,
    ],
    ['name Proprietário', member({ roles: [{ id: 1, name: 'Proprietário' }] }), true, true],
    [
      'an admin role',
      member({ roles: [{ id: 1, slug: 'org-admin', name: 'Gestor' }] }),
      false,
      true,
    ],
    [
      'a plain role',
      member({ roles: [{ id: 1, slug: 'seller', name: 'Vendedor' }] }),
      false,
      false,
    ],
  ])('owner and administrator: %s', (_name, m, owner, admin) => {
    expect([isOwner(m), isAdministrator(m)]).toEqual([owner, admin]);
  });
});

describe('member role pills', () => {
  const known = [
    { id: 2, name: 'Admin', slug: 'admin' },
    { id: 9, name: 'Proprietário', slug: 'owner' },
  ];
  it.each([
    ['a named role as given', [{ id: 3, name: 'Vendas' }], ['Vendas']],
    ['a role by role_id named from the list', [{ role_id: 2 }], ['Admin']],
    ['an unknown bare id left out', [{ role_id: 5 }], []],
    ['an owner found by id left out', [{ role_id: 9 }], []],
  ])('%s', (_name, roles, names) => {
    expect(shownMemberRoles(roles, known).map((r) => r.name)).toEqual(names);
  });
});

describe('role difference', () => {
  it.each([
    ['{2,5} held, {5,7} chosen', [2, 5], [5, 7], { add: [7], remove: [2] }],
    ['no change', [2, 5], [5, 2], { add: [], remove: [] }],
  ])('%s', (_name, held, chosen, expected) => {
    expect(roleDifference(held, chosen)).toEqual(expected);
  });

  it('reads held ids from id, else role_id, and ignores what is not a number', () => {
    expect(
      heldRoleIds(
        member({ roles: [{ role_id: 2 }, { id: '5' }, { id: 'admin' }, { role_id: 2 }] }),
      ),
    ).toEqual([2, 5]);
  });
});
