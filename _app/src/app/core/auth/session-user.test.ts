import { FormControl } from '@angular/forms';

import type { AuthUser } from '../session/session-models';
import { capitalizedNameValidator, toSessionUser, toTitleCase } from './session-user';

describe('toTitleCase', () => {
  it.each<[string | null | undefined, string]>([
    ['ÁGUA VIVA', 'Água Viva'],
    ["ana-clara o'neil", "Ana-Clara O'Neil"],
    ['(maria)', '(maria)'],
    ['joão_da silva', 'João_Da Silva'],
    ['  dois   espaços', '  Dois   Espaços'],
    ['élise d’arc', 'Élise D’Arc'],
    ['mcDONALD 3rd', 'Mcdonald 3rd'],
    ['', ''],
    [null, ''],
    [undefined, ''],
  ])('%j gives %j', (input, expected) => {
    expect(toTitleCase(input)).toBe(expected);
  });
});

describe('toSessionUser', () => {
  it('maps the API record, title-casing the names', () => {
    expect(
      toSessionUser({
        id: 12,
        first_name: 'ANA',
        last_name: 'de souza',
        name: 'ana de souza',
        email: 'ana@x.io',
        status: 'pending',
        is_super_admin: true,
        language: 'es',
        photo_url: '/p.png',
      }),
    ).toEqual({
      id: 12,
      firstName: 'Ana',
      lastName: 'De Souza',
      name: 'Ana De Souza',
      email: 'ana@x.io',
      status: 'pending',
      isSuperAdmin: true,
      language: 'es',
      avatarUrl: '/p.png',
    });
  });

  it('with only an e-mail takes it as the name and defaults the status', () => {
    expect(toSessionUser({ id: 'u1', email: 'ana@x.io' })).toEqual({
      id: 'u1',
      firstName: '',
      lastName: '',
      name: 'Ana@x.io',
      email: 'ana@x.io',
      status: 'active',
      isSuperAdmin: false,
    });
  });

  it.each<[AuthUser, string]>([
    [{ name: '', first_name: 'ana', last_name: 'lima', email: 'e@x' }, 'Ana Lima'],
    [{ first_name: 'ana', email: 'e@x' }, 'Ana'],
    [{ name: 'BIA', first_name: 'ana' }, 'Bia'],
    [{}, ''],
  ])('name of %j is %j', (record, name) => {
    expect(toSessionUser(record).name).toBe(name);
  });

  it.each<[AuthUser, string | undefined]>([
    [{ avatar_url: '/a', avatarUrl: '/b', photo_url: '/c', photoUrl: '/d' }, '/a'],
    [{ avatarUrl: '/b', photo_url: '/c' }, '/b'],
    [{ avatar_url: '', photoUrl: '/d' }, '/d'],
    [{ avatar_url: null }, undefined],
  ])('avatar of %j is %j', (record, avatar) => {
    expect(toSessionUser(record).avatarUrl).toBe(avatar);
  });

  it.each<[unknown, boolean]>([
    [true, true],
    [1, true],
    ['true', true],
    [false, false],
    ['false', false],
    [null, false],
    [undefined, false],
  ])('is_super_admin %j reads %s', (value, expected) => {
    expect(toSessionUser({ is_super_admin: value } as AuthUser).isSuperAdmin).toBe(expected);
  });

  it.each([null, undefined, 'junk', 42, []])(
    'gives a defined user for the junk record %j',
    (junk) => {
      const user = toSessionUser(junk as unknown as AuthUser);
      expect(user).toMatchObject({
        firstName: '',
        lastName: '',
        name: '',
        email: '',
        status: 'active',
        isSuperAdmin: false,
      });
    },
  );

  it('treats fields of the wrong type as absent', () => {
    const user = toSessionUser({
      first_name: 7,
      email: { x: 1 },
      status: 3,
    } as unknown as AuthUser);
    expect([user.firstName, user.email, user.status]).toEqual(['', '', 'active']);
  });
});

describe('capitalizedNameValidator', () => {
  const validate = capitalizedNameValidator();
  it.each<[unknown, boolean]>([
    ['Ana Clara', true],
    ['ana', false],
    ['Ana clara', false],
    ['Ana-clara', false],
    ["O'neil", false],
    ['Ana_clara', false],
    ['Élise', true],
    ['élise', false],
    ['  Ana  ', true],
    ['Ana 3rd', true],
    ['(maria)', true],
    ['', true],
    [null, true],
    [42, true],
  ])('%j passes: %s', (value, passes) => {
    expect(validate(new FormControl(value))).toEqual(passes ? null : { mustBeCapitalized: true });
  });
});
