import { notFoundHomeUrl } from './not-found.component';

describe('notFoundHomeUrl', () => {
  it.each([
    ['authenticated', 2, 1, '/u/2/org/1/dashboard'],
    ['authenticated', 0, null, '/auth/login'],
    ['anonymous', 0, 0, '/auth/login'],
    ['unknown', 0, null, '/auth/login'],
  ] as const)('%s, user %i, organization %j -> %s', (status, user, org, url) => {
    expect(notFoundHomeUrl(status, user, org)).toBe(url);
  });
});
