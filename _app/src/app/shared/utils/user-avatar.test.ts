import { describe, expect, it } from 'vitest';

import type { SessionUser } from '../../core/session/session-models';
import { avatarPicture, menuInitials } from './user-avatar';

describe('menuInitials', () => {
  it.each([
    ['Ana Lima', 'AL'],
    ['ana maria de souza', 'AS'],
    ['  joão  ', 'JO'],
    ['Édson', 'ÉD'],
    ['', ''],
  ])('%j -> %j', (name, expected) => {
    expect(menuInitials(name)).toBe(expected);
  });
});

describe('avatarPicture', () => {
  const user = { id: 1, avatarUrl: 'https://cdn.example/u.png' } as SessionUser;
  it.each([
    [
      'an announced picture wins',
      'data:image/png;base64,AA',
      user,
      'stored',
      'data:image/png;base64,AA',
    ],
    ['a removal falls back to the user', null, user, 'stored', 'https://cdn.example/u.png'],
    [
      'nothing announced, no user picture: the stored one',
      undefined,
      { id: 1 } as SessionUser,
      'stored',
      'stored',
    ],
    ['nothing at all', undefined, null, null, null],
  ])('%s', (_name, announced, who, stored, expected) => {
    expect(avatarPicture(announced, who, stored)).toBe(expected);
  });
});
