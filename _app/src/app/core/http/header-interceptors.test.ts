import { HttpHeaders } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';

import { AuthStore, OrganizationSummary } from '../session/auth-store';
import { testUser } from '../session/session-testing';
import { isOwnApiUrl } from './api-url';
import { acceptLanguageFor } from './cookies';
import { csrfInterceptor } from './csrf.interceptor';
import { interceptedHttp } from './http-testing';
import { localeInterceptor } from './locale.interceptor';
import { organizationInterceptor } from './organization.interceptor';

function clearCookies(): void {
  for (const part of document.cookie.split(';')) {
    const name = part.split('=')[0].trim();
    if (name) document.cookie = `${name}=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/`;
  }
}

function setUp() {
  const { http, ctrl } = interceptedHttp([
    localeInterceptor,
    csrfInterceptor,
    organizationInterceptor,
  ]);
  return { http, ctrl, store: TestBed.inject(AuthStore) };
}

const org = (id: string): OrganizationSummary => ({ id, name: `Org ${id}`, isOwner: false });
const user = testUser();

afterEach(clearCookies);

describe('Accept-Language from the locale cookie', () => {
  it.each([
    ['', 'pt-BR'],
    ['locale=pt', 'pt-BR'],
    ['locale=en', 'en-US'],
    ['theme=dark; locale=es', 'es'],
    ['theme=dark;locale=en-GB', 'en-US'],
    ['xlocale=en', 'pt-BR'],
    ['locale=fr', 'pt-BR'],
    ['locale=%E0%A4%A', 'pt-BR'],
  ])('%j gives %s', (cookie, tag) => {
    expect(acceptLanguageFor(cookie)).toBe(tag);
  });

  it('replaces a caller value and reaches absolute URLs too', () => {
    const { http, ctrl } = setUp();
    document.cookie = 'locale=en; path=/';
    http.get('https://cdn.example/x.json', { headers: { 'Accept-Language': 'de' } }).subscribe();
    const req = ctrl.expectOne('https://cdn.example/x.json').request;
    expect(req.headers.get('Accept-Language')).toBe('en-US');
    expect(req.headers.keys()).toEqual(['Accept-Language']);
  });
});

describe('which URLs belong to the page API', () => {
  it.each([
    ['/api/v1/customers', true],
    ['api/v1/customers', true],
    ['/assets/logo.png', false],
    ['http://localhost:3000/api/v1/me', true],
    ['http://localhost:3000/other', false],
    ['https://evil.example/api/v1/me', false],
    ['HTTPS://evil.example/api/v1/me', false],
    ['//evil.example/api/v1/me', false],
  ])('%s -> %s', (url, own) => {
    expect(isOwnApiUrl(url, 'http://localhost:3000')).toBe(own);
  });

  it('an absolute URL is never own when the page has no web origin (desktop scheme)', () => {
    expect(isOwnApiUrl('https://api.quorvanta.com/api/v1/me', null)).toBe(false);
    expect(isOwnApiUrl('/api/v1/me', null)).toBe(true);
  });
});

describe('csrfInterceptor', () => {
  it.each([
    ['POST', 'csrf_token=abc', 'abc'],
    ['delete', 'a=1; csrf_token=abc; b=2', 'abc'],
    ['GET', 'csrf_token=abc', null],
    ['PUT', '', null],
    ['PATCH', 'csrf_token=', null],
    ['POST', 'csrf_token=abc; csrf_token=def', null],
    ['POST', 'xcsrf_token=abc', null],
  ])('%s with %j sends %j', (method, cookieText, expected) => {
    const { http, ctrl } = setUp();
    // The test document cannot hold two cookies of one name, so the cookie text is served as given.
    const spy = vi.spyOn(document, 'cookie', 'get').mockReturnValue(cookieText);
    http.request(method, '/api/v1/customers', { body: {} }).subscribe();
    expect(ctrl.expectOne('/api/v1/customers').request.headers.get('X-CSRF-Token')).toBe(expected);
    spy.mockRestore();
  });

  it('replaces the caller value and leaves other hosts alone', () => {
    const { http, ctrl } = setUp();
    document.cookie = 'csrf_token=real; path=/';
    http.post('/api/v1/x', {}, { headers: { 'X-CSRF-Token': 'forged' } }).subscribe();
    http.post('https://other.example/api/v1/x', {}).subscribe();
    expect(ctrl.expectOne('/api/v1/x').request.headers.get('X-CSRF-Token')).toBe('real');
    expect(
      ctrl.expectOne('https://other.example/api/v1/x').request.headers.has('X-CSRF-Token'),
    ).toBe(false);
  });
});

describe('organizationInterceptor', () => {
  it('names the active organization, else the first one, and nothing without one', () => {
    const { http, ctrl, store } = setUp();
    const orgHeader = () => {
      http.get('/api/v1/customers').subscribe();
      return ctrl.expectOne('/api/v1/customers').request.headers.get('X-Organization-ID');
    };
    expect(orgHeader()).toBeNull();
    store.setAuthenticated(user, [org('10'), org('11')]);
    expect(orgHeader()).toBe('10');
    store.setActiveOrganization(1, '11');
    expect(orgHeader()).toBe('11');
    store.setActiveOrganization(1, null);
    expect(orgHeader()).toBe('11');
  });

  it("keeps the caller's header and skips other hosts", () => {
    const { http, ctrl, store } = setUp();
    store.setAuthenticated(user, [org('10')]);
    store.setActiveOrganization(0, '10');
    http
      .get('/api/v1/settings/organization', {
        headers: new HttpHeaders({ 'X-Organization-ID': '77' }),
      })
      .subscribe();
    http.get('https://other.example/api/v1/x').subscribe();
    expect(
      ctrl.expectOne('/api/v1/settings/organization').request.headers.get('X-Organization-ID'),
    ).toBe('77');
    expect(
      ctrl.expectOne('https://other.example/api/v1/x').request.headers.has('X-Organization-ID'),
    ).toBe(false);
  });
});
