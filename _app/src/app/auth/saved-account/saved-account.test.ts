import type { SessionUser } from '../../core/session/session-models';
import {
  clearSavedAccount,
  firstNameOf,
  readSavedAccount,
  savedAccountFor,
  savedAccountKey,
  writeSavedAccount,
} from './saved-account';

function memoryStorage(entries: Record<string, string> = {}) {
  const map = new Map(Object.entries(entries));
  return {
    getItem: (k: string) => map.get(k) ?? null,
    setItem: (k: string, v: string) => void map.set(k, v),
    removeItem: (k: string) => void map.delete(k),
    map,
  };
}

const broken = {
  getItem: () => {
    throw new Error('denied');
  },
  setItem: () => {
    throw new Error('denied');
  },
  removeItem: () => {
    throw new Error('denied');
  },
};

describe('readSavedAccount', () => {
  const ana = 'ana@quorvanta.test';
  it.each([
    ['nothing stored', {}, null],
    ['not JSON', { [savedAccountKey]: '{oops' }, null],
    ['JSON null', { [savedAccountKey]: 'null' }, null],
    ['blank e-mail', { [savedAccountKey]: '{"name":"Ana","email":"  "}' }, null],
    ['e-mail not text', { [savedAccountKey]: '{"email":7}' }, null],
    [
      'name defaults to the trimmed e-mail',
      { [savedAccountKey]: `{"email":" ${ana} "}` },
      { name: ana, email: ana },
    ],
    [
      'own avatar first',
      {
        [savedAccountKey]: `{"name":"Ana","email":"${ana}","avatarUrl":"data:a"}`,
        [`quorvanta.user_avatar.${ana}`]: 'data:b',
      },
      { name: 'Ana', email: ana, avatarUrl: 'data:a' },
    ],
    [
      'then the avatar under the e-mail',
      {
        [savedAccountKey]: `{"name":"Ana","email":"${ana}"}`,
        [`quorvanta.user_avatar.${ana}`]: 'data:b',
        'quorvanta.user_avatar.current': 'data:c',
      },
      { name: 'Ana', email: ana, avatarUrl: 'data:b' },
    ],
    [
      'then the current one',
      {
        [savedAccountKey]: `{"name":"Ana","email":"${ana}"}`,
        'quorvanta.user_avatar.current': 'data:c',
      },
      { name: 'Ana', email: ana, avatarUrl: 'data:c' },
    ],
  ])('%s', (_name, entries, expected) => {
    expect(readSavedAccount(memoryStorage(entries))).toEqual(expected);
  });

  it('treats unreadable storage as no account, and writing to it as a no-op', () => {
    expect(readSavedAccount(broken)).toBeNull();
    expect(() => writeSavedAccount(broken, { name: 'A', email: 'a@b.c' })).not.toThrow();
    expect(() => clearSavedAccount(broken)).not.toThrow();
  });
});

describe('savedAccountFor', () => {
  const user: SessionUser = {
    id: 7,
    firstName: 'Ana',
    lastName: 'Souza',
    name: '',
    email: 'ana@quorvanta.test',
    status: 'active',
    isSuperAdmin: false,
  };
  it.each([
    ['the name', { name: 'Ana S.' }, {}, { name: 'Ana S.' }],
    ['first and last name', {}, {}, { name: 'Ana Souza' }],
    ['the e-mail', { firstName: '', lastName: '' }, {}, { name: 'ana@quorvanta.test' }],
    [
      'own avatar',
      { avatarUrl: 'data:u' },
      { 'quorvanta.user_avatar.7': 'data:id' },
      { avatarUrl: 'data:u' },
    ],
    [
      'avatar by id',
      {},
      {
        'quorvanta.user_avatar.7': 'data:id',
        'quorvanta.user_avatar.ana@quorvanta.test': 'data:e',
      },
      { avatarUrl: 'data:id' },
    ],
    [
      'avatar by e-mail',
      {},
      { 'quorvanta.user_avatar.ana@quorvanta.test': 'data:e' },
      { avatarUrl: 'data:e' },
    ],
  ])('takes %s', (_name, patch, entries, expected) => {
    const storage = memoryStorage(entries);
    const account = savedAccountFor({ ...user, ...patch }, storage);
    expect(account).toMatchObject({ email: user.email, ...expected });
    writeSavedAccount(storage, account);
    expect(readSavedAccount(storage)).toMatchObject(expected);
  });
});

describe('firstNameOf', () => {
  it.each([
    ['  Ana Maria Souza ', 'Ana'],
    ['ana@quorvanta.test', 'ana'],
    ['', ''],
  ])('%j -> %j', (name, first) => {
    expect(firstNameOf(name)).toBe(first);
  });
});
