import { safeRedirect } from './sign-in-redirect';

describe('safeRedirect', () => {
  it.each([
    ['/u/0/org/1/customers', '/u/0/org/1/customers'],
    ['/u/0/org/0/sales?tab=quotes#top', '/u/0/org/0/sales?tab=quotes#top'],
    ['/', '/'],
    ['//evil.example/path', null],
    ['/\\evil.example', null],
    ['https://evil.example/', null],
    ['javascript:alert(1)', null],
    ['u/0/org/0/dashboard', null],
    ['', null],
    ['/\t/evil.example', null],
    ['/\n/evil.example', null],
    [' /u/0/org/0/dashboard', null],
    [null, null],
    [['/u/0'], null],
  ])('%j -> %j', (value, expected) => {
    expect(safeRedirect(value)).toBe(expected);
  });
});
