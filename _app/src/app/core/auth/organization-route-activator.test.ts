import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Router, UrlTree, provideRouter } from '@angular/router';

import { AuthStore } from '../session/auth-store';
import type { OrganizationSummary } from '../session/session-models';
import { signInForTest } from '../session/session-testing';
import {
  OrganizationRouteActivator,
  resolveWorkspace,
  safeIndex,
} from './organization-route-activator';

describe('safeIndex', () => {
  it.each<[string | null | undefined, number]>([
    [undefined, 0],
    [null, 0],
    ['', 0],
    ['3', 3],
    ['01', 1],
    ['2abc', 2],
    ['+4', 4],
    ['-1', 0],
    ['x', 0],
    ['1.9', 1],
    [' 5', 5],
    ['99999999999999999999', 0],
  ])('%j is %i', (text, expected) => {
    expect(safeIndex(text)).toBe(expected);
  });
});

describe('resolveWorkspace', () => {
  it.each<[string | undefined, string | undefined, number, string | null]>([
    ['0', '0', 2, null],
    ['1', '1', 2, null],
    ['01', '0', 2, '/u/1/org/0/dashboard'],
    ['x', '0', 2, '/u/0/org/0/dashboard'],
    ['0', '7', 2, '/u/0/org/1/dashboard'],
    ['0', '3', 0, '/u/0/org/0/dashboard'],
    ['0', '0', 0, null],
    [undefined, undefined, 1, '/u/0/org/0/dashboard'],
    ['2', '-1', 3, '/u/2/org/0/dashboard'],
  ])('u=%j org=%j with %i organizations redirects to %j', (u, o, count, redirect) => {
    expect(resolveWorkspace(u, o, count).redirect).toBe(redirect);
  });
});

describe('OrganizationRouteActivator', () => {
  const orgs: OrganizationSummary[] = [
    { id: '10', name: 'A', isOwner: true },
    { id: '20', name: 'B', isOwner: false },
  ];
  let store: AuthStore;
  let activator: OrganizationRouteActivator;
  let router: Router;

  beforeEach(() => {
    TestBed.resetTestingModule();
    TestBed.configureTestingModule({
      providers: [provideRouter([]), provideHttpClient(), provideHttpClientTesting()],
    });
    store = TestBed.inject(AuthStore);
    activator = TestBed.inject(OrganizationRouteActivator);
    router = TestBed.inject(Router);
    signInForTest(store, orgs, { permissions: ['a.b'] });
  });

  it('redirects a URL that is not written canonically to its dashboard', () => {
    const result = activator.activate('01', '7');
    expect(router.serializeUrl(result as UrlTree)).toBe('/u/1/org/1/dashboard');
    expect(store.activeOrganizationId()).toBe('10');
  });

  it('activates another organization named by a correct URL and waits for its permissions', async () => {
    const http = TestBed.inject(HttpTestingController);
    const result = activator.activate('2', '1');
    expect(store.activeUserIndex()).toBe(2);
    expect([store.activeOrganizationIndex(), store.activeOrganizationId()]).toEqual([1, '20']);
    expect(store.permissionsLoaded()).toBe(false);
    http.expectOne('/api/v1/auth/permissions').flush(['customers.read']);
    http.expectOne('/api/v1/modules/active').flush([{ code: 'customers' }]);
    expect(await result).toBe(true);
    expect(store.permissions()).toEqual(['customers.read']);
    expect(store.activeModules()).toEqual([{ code: 'customers' }]);
    expect(store.permissionsLoaded()).toBe(true);
    http.verify();
  });

  it('leaves an already active workspace and its permissions alone', () => {
    expect(activator.activate('0', '0')).toBe(true);
    expect(store.permissions()).toEqual(['a.b']);
    expect(store.permissionsLoaded()).toBe(true);
  });

  it('fixes the active id when the index matches but the id does not', async () => {
    store.setActiveOrganization(0, 'stale');
    const result = activator.activate('0', '0');
    expect(store.activeOrganizationId()).toBe('10');
    const http = TestBed.inject(HttpTestingController);
    http.expectOne('/api/v1/auth/permissions').flush([]);
    http.expectOne('/api/v1/modules/active').flush([]);
    expect(await result).toBe(true);
  });

  it('allows organization index 0 of a session without organizations, activating none', () => {
    store.setAuthenticated(store.user()!, []);
    store.setActiveOrganization(null, null);
    expect(activator.activate('0', '0')).toBe(true);
    expect(store.activeOrganizationId()).toBeNull();
  });
});
