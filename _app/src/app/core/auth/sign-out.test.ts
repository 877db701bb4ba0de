import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';

import { AuthStore } from '../session/auth-store';
import { testUser } from '../session/session-testing';
import { desktopAccessTokenKey, desktopRefreshTokenKey } from './auth-transport.service';
import { SignOutService, forcedSignOutTarget } from './sign-out';

@Component({ template: '' })
class Page {}

describe('forcedSignOutTarget', () => {
  it.each<[string, string | null]>([
    ['/u/0/org/1/customers?page=2&q=ana', '/u/0/org/1/customers?page=2&q=ana'],
    ['/preview/dashboard', '/preview/dashboard'],
    ['/auth/login?redirect=%2Fx', null],
    ['/auth/register', null],
    ['/', null],
    ['/authority', '/authority'],
  ])('from %s remembers %j', (url, redirect) => {
    expect(forcedSignOutTarget(url)?.queryParams.redirect ?? null).toBe(redirect);
  });
});

describe('SignOutService', () => {
  let router: Router;
  let store: AuthStore;
  let http: HttpTestingController;

  beforeEach(async () => {
    TestBed.resetTestingModule();
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: '**', component: Page }]),
        provideHttpClient(),
        provideHttpClientTesting(),
      ],
    });
    router = TestBed.inject(Router);
    store = TestBed.inject(AuthStore);
    http = TestBed.inject(HttpTestingController);
    store.setAuthenticated(testUser(), [{ id: '1', name: 'A', isOwner: true }]);
    (window as unknown as Record<string, unknown>)['__DESKTOP_INTERNALS__'] = {};
    localStorage.setItem(desktopAccessTokenKey, 'A');
    localStorage.setItem(desktopRefreshTokenKey, 'R');
  });
  afterEach(() => {
    delete (window as unknown as Record<string, unknown>)['__DESKTOP_INTERNALS__'];
    localStorage.clear();
  });

  it('forced sign-out goes to sign-in with the whole URL, ends the session and drops the tokens', async () => {
    await router.navigateByUrl('/u/0/org/0/customers?page=2');
    await TestBed.inject(SignOutService).forceSignOut();
    await vi.waitFor(() =>
      expect(router.url).toBe('/auth/login?redirect=%2Fu%2F0%2Forg%2F0%2Fcustomers%3Fpage%3D2'),
    );
    expect(store.status()).toBe('anonymous');
    expect(localStorage.getItem(desktopAccessTokenKey)).toBeNull();
    expect(localStorage.getItem(desktopRefreshTokenKey)).toBeNull();
  });

  it('forced sign-out on a sign-in page only clears the session', async () => {
    await router.navigateByUrl('/auth/register');
    await TestBed.inject(SignOutService).forceSignOut();
    expect(router.url).toBe('/auth/register');
    expect(store.status()).toBe('anonymous');
  });

  it('user sign-out still ends the session when the tokens cannot be removed', async () => {
    vi.spyOn(Storage.prototype, 'removeItem').mockImplementation(() => {
      throw new Error('blocked');
    });
    const done = TestBed.inject(SignOutService).signOut();
    http.expectOne('/api/v1/auth/logout').flush({});
    await expect(done).resolves.toBeUndefined();
    expect(store.status()).toBe('anonymous');
    expect(router.url).toBe('/auth/login');
    vi.restoreAllMocks();
  });

  it.each([
    ['succeeds', 200],
    ['fails', 500],
  ])('user sign-out ends the session when the server %s', async (_name, status) => {
    await router.navigateByUrl('/u/0/org/0/dashboard');
    const done = TestBed.inject(SignOutService).signOut();
    const req = http.expectOne('/api/v1/auth/logout');
    expect(req.request.body).toEqual({});
    req.flush({}, { status, statusText: 'x' });
    await done;
    expect(router.url).toBe('/auth/login');
    expect(store.status()).toBe('anonymous');
    expect(localStorage.getItem(desktopAccessTokenKey)).toBeNull();
  });
});
