import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Router, Routes, provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';

import { AuthStore } from '../../session/auth-store';
import type { OrganizationSummary, SessionUser } from '../../session/session-models';
import { testUser } from '../../session/session-testing';
import {
  authGuard,
  guestGuard,
  organizationRouteGuard,
  organizationSettingsGuard,
  permissionGuard,
  superAdminGuard,
} from './index';

@Component({ template: '' })
class Page {}

const pages: Routes = [
  { path: 'dashboard', component: Page },
  {
    path: 'sales',
    component: Page,
    canActivate: [permissionGuard],
    data: { permission: 'sales.read' },
  },
  { path: 'open', component: Page, canActivate: [permissionGuard] },
  { path: 'settings', component: Page, canActivate: [organizationSettingsGuard] },
  { path: 'profile', component: Page, canActivate: [authGuard] },
];

const routes: Routes = [
  { path: '', component: Page },
  { path: 'auth/login', component: Page, canActivate: [guestGuard] },
  {
    path: 'u/:userIndex/org/:organizationIndex',
    canActivate: [organizationRouteGuard],
    children: pages,
  },
  { path: 'preview', children: pages },
  { path: 'platform', canActivate: [superAdminGuard], children: pages },
];

const orgs: OrganizationSummary[] = [
  { id: '10', name: 'A', isOwner: false, role: 'member' },
  { id: '20', name: 'B', isOwner: true },
];

interface Session {
  user?: SessionUser | null;
  organizations?: OrganizationSummary[];
  active?: number;
  permissions?: string[] | null;
  userIndex?: number;
}

async function visit(url: string, session: Session = {}): Promise<string> {
  TestBed.resetTestingModule();
  TestBed.configureTestingModule({ providers: [provideRouter(routes)] });
  const store = TestBed.inject(AuthStore);
  const user = session.user === undefined ? testUser() : session.user;
  if (user) {
    const organizations = session.organizations ?? orgs;
    store.setAuthenticated(user, organizations, session.userIndex ?? 0);
    const active = session.active ?? 0;
    if (organizations[active]) store.setActiveOrganization(active, organizations[active].id);
    if (session.permissions !== null) store.setPermissionsAndModules(session.permissions ?? [], []);
  } else {
    store.setUnauthenticated();
  }
  const harness = await RouterTestingHarness.create();
  await harness.navigateByUrl(url);
  return TestBed.inject(Router).url;
}

describe('route guards', () => {
  it.each<[string, string, Session, string]>([
    ['visitor on the sign-in page', '/auth/login', { user: null }, '/auth/login'],
    [
      'signed-in user on the sign-in page',
      '/auth/login',
      { userIndex: 2, active: 1 },
      '/u/2/org/1/dashboard',
    ],
    ['visitor on a workspace', '/u/0/org/0/dashboard', { user: null }, '/auth/login'],
    ['visitor on a signed-in page', '/preview/profile', { user: null }, '/auth/login'],
    ['signed-in user on a signed-in page', '/preview/profile', {}, '/preview/profile'],
    ['user index written 01', '/u/01/org/0/sales?x=1', {}, '/u/1/org/0/dashboard'],
    ['user index x', '/u/x/org/1/dashboard', { active: 1 }, '/u/0/org/1/dashboard'],
    ['organization index beyond the list', '/u/0/org/7/settings', {}, '/u/0/org/1/dashboard'],
    [
      'no organization at all',
      '/u/0/org/3/dashboard',
      { organizations: [] },
      '/u/0/org/0/dashboard',
    ],
    ['visitor on the console', '/platform/dashboard', { user: null }, '/auth/login'],
    ['member on the console', '/platform/dashboard', {}, '/preview/dashboard'],
    [
      'super administrator on the console',
      '/platform/dashboard',
      { user: testUser({ isSuperAdmin: true }) },
      '/platform/dashboard',
    ],
    [
      'member without the permission',
      '/u/0/org/0/sales',
      { permissions: ['customers.read'] },
      '/u/0/org/0/dashboard',
    ],
    [
      'member with the permission',
      '/u/0/org/0/sales',
      { permissions: ['sales.read'] },
      '/u/0/org/0/sales',
    ],
    ['permissions not loaded yet', '/u/0/org/0/sales', { permissions: null }, '/u/0/org/0/sales'],
    [
      'no organization, so no permissions to wait for',
      '/u/0/org/0/sales',
      { organizations: [], permissions: null },
      '/u/0/org/0/dashboard',
    ],
    [
      'super administrator without the permission',
      '/u/0/org/0/sales',
      { user: testUser({ isSuperAdmin: true }) },
      '/u/0/org/0/sales',
    ],
    ['page without a permission', '/u/0/org/0/open', {}, '/u/0/org/0/open'],
    ['preview page without the permission', '/preview/sales', {}, '/preview/dashboard'],
    [
      'member on organization settings',
      '/u/0/org/0/settings',
      { userIndex: 0 },
      '/u/0/org/0/dashboard',
    ],
    ['owner on organization settings', '/u/0/org/1/settings', { active: 1 }, '/u/0/org/1/settings'],
    [
      'holder of roles.manage on settings',
      '/u/0/org/0/settings',
      { permissions: ['roles.manage'] },
      '/u/0/org/0/settings',
    ],
  ])('%s: %s ends at %s', async (_name, url, session, expected) => {
    expect(await visit(url, session)).toBe(expected);
  });

  it('a workspace URL for another organization makes it active', async () => {
    await visit('/u/0/org/1/dashboard', { active: 0, permissions: ['a.b'] });
    const store = TestBed.inject(AuthStore);
    expect([store.activeOrganizationIndex(), store.activeOrganizationId()]).toEqual([1, '20']);
  });
});
