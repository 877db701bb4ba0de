import { HttpErrorResponse } from '@angular/common/http';
import { PlatformUser } from '../platform.models';
import {
  actionPhrase,
  cleanUser,
  deleteErrorMessage,
  displayName,
  filterByText,
  filterUsers,
  userInitials,
} from './user-values';
import { impersonationTokens } from './impersonation';

const user = (patch: Partial<PlatformUser> = {}): PlatformUser => ({
  ...cleanUser({
    id: 1,
    first_name: 'Ana',
    last_name: 'Lima',
    email: 'ana@x.test',
    status: 'active',
  }),
  ...patch,
});

describe('user cleaning and display', () => {
  it('turns non-text and the words null and undefined into empty text', () => {
    const cleaned = cleanUser({
      id: 9,
      first_name: 'null',
      last_name: 42,
      email: 'undefined',
      phone: 'null',
      email_verified_at: 'x',
    });
    expect(cleaned).toMatchObject({
      first_name: '',
      last_name: '',
      email: '',
      phone: null,
      status: 'pending',
      email_verified_at: 'x',
    });
    expect('created_at' in cleaned).toBe(false);
  });

  it.each([
    ['both names', {}, 'Ana Lima', 'AN'],
    ['first name the text null, by e-mail', { first_name: '', last_name: '' }, 'ana@x.test', 'AN'],
    ['nothing at all', { first_name: '', last_name: '', email: '' }, 'Usuário sem nome', '?'],
    ['last name only', { first_name: '', email: 'bo@x' }, 'Lima', 'BO'],
  ])('%s', (_name, patch, name, initials) => {
    expect(displayName(user(patch))).toBe(name);
    expect(userInitials(user(patch))).toBe(initials);
  });

  it.each([
    ['approve', 'active', 'aprovar esta conta'],
    ['delete', 'active', 'excluir permanentemente esta conta e seus dados associados'],
    [
      'delete',
      'suspended',
      'excluir permanentemente esta conta (usuário suspenso) e seus dados associados',
    ],
    [
      'delete',
      'pending',
      'excluir permanentemente esta conta (usuário pending) e seus dados associados',
    ],
    [
      'delete',
      '',
      'excluir permanentemente esta conta (usuário desconhecido) e seus dados associados',
    ],
  ] as const)('phrase of %s for %s', (action, status, phrase) => {
    expect(actionPhrase(action, status)).toBe(phrase);
  });
});

describe('deletion errors', () => {
  const failure = (status: number, error: unknown) => new HttpErrorResponse({ status, error });
  it.each([
    [
      'a 409 about the status',
      failure(409, { error: 'user_status_conflict', message: 'x' }),
      'status inativo/suspenso',
    ],
    [
      'a 400 whose message names suspended',
      failure(400, { message: 'User is Suspended' }),
      'status inativo/suspenso',
    ],
    ['a 403 with another message', failure(403, { error: 'forbidden' }), 'forbidden'],
    ['a 409 without text', failure(409, {}), 'Não foi possível excluir o usuário.'],
    ['a 500 with an error text', failure(500, { error: 'boom' }), 'boom'],
    ['a 500 without text', failure(500, null), 'Não foi possível concluir a ação.'],
  ])('%s', (_name, error, expected) => {
    expect(deleteErrorMessage(error)).toContain(expected);
  });
});

describe('on-screen filters', () => {
  const rows = [
    user({ id: 1 }),
    user({ id: 2, first_name: 'Bruno', email: 'bruno@x.test', status: 'suspended' }),
    user({ id: 3, first_name: 'Caio', email: 'caio@x.test', status: '' }),
  ];
  it.each([
    ['', 'all', [1, 2, 3]],
    [' BRU ', 'all', [2]],
    ['', 'pending', [3]],
    ['lima', 'suspended', [2]],
    ['x.test', 'active', [1]],
  ])('search %j with %s', (search, status, ids) => {
    expect(filterUsers(rows, search, status).map((u) => u.id)).toEqual(ids);
  });

  it('matches the joined members; absent ones count as empty text', () => {
    const events = [
      { action: 'user.suspended', module_name: undefined, entity_type: 'user' },
      { action: 'settings.updated', module_name: 'platform', entity_type: 'setting' },
    ];
    const members = (e: (typeof events)[number]) => [e.action, e.module_name, e.entity_type];
    expect(filterByText(events, 'platform', members)).toEqual([events[1]]);
    expect(filterByText(events, 'suspended  user', members)).toEqual([events[0]]);
  });
});

describe('impersonation tokens', () => {
  it.each([
    ['snake case', { access_token: 'a', refresh_token: 'r' }, { access: 'a', refresh: 'r' }],
    [
      'camel case under data',
      { data: { accessToken: 'a', refreshToken: 'r' } },
      { access: 'a', refresh: 'r' },
    ],
    ['without refresh', { access_token: 'a' }, { access: 'a', refresh: null }],
    ['none', { data: { ok: true } }, null],
    ['empty', null, null],
  ])('%s', (_name, answer, tokens) => {
    expect(impersonationTokens(answer)).toEqual(tokens);
  });
});
