import { Type } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, Router, provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';

import { appRoutes } from './app.routes';
import { CatalogItemPageComponent } from './catalog/catalog-item-page/catalog-item-page.component';
import { ProductsComponent } from './catalog/products/products.component';
import { NotFoundComponent } from './core/not-found/not-found.component';
import { AuthStore } from './core/session/auth-store';
import { signInForTest, testUser } from './core/session/session-testing';
import { CustomerPageComponent } from './customers/customer-page/customer-page.component';
import { PlatformSettingsComponent } from './platform/platform-settings.component';
import { SalesComponent } from './sales/sales.component';
import { SettingsComponent } from './settings/settings.component';
import { DashboardComponent } from './shell/dashboard/dashboard.component';
import { LoginComponent } from './auth/login/login.component';

type Session = 'anonymous' | 'member' | 'superAdmin';

function signIn(session: Session, permissions: string[] = []): void {
  const store = TestBed.inject(AuthStore);
  if (session === 'anonymous') return store.setUnauthenticated();
  signInForTest(store, [{ id: '10', name: 'Padaria', role: 'member', isOwner: false }], {
    user: testUser({ isSuperAdmin: session === 'superAdmin' }),
    permissions,
  });
}

/** The innermost activated route. */
function leaf(): ActivatedRoute {
  let route = TestBed.inject(Router).routerState.root;
  while (route.firstChild) route = route.firstChild;
  return route;
}

const memberPermissions = [
  'products.read',
  'products.create',
  'customers.read',
  'customers.create',
];

async function open(url: string, session: Session = 'member', permissions = memberPermissions) {
  TestBed.configureTestingModule({ providers: [provideRouter(appRoutes)] });
  signIn(session, permissions);
  const harness = await RouterTestingHarness.create();
  await harness.navigateByUrl(url);
  const route = leaf();
  return {
    url: TestBed.inject(Router).url,
    component: route.component,
    params: route.snapshot.params,
    data: route.snapshot.data,
  };
}

describe('appRoutes', () => {
  const cases: {
    url: string;
    session?: Session;
    permissions?: string[];
    lands: string;
    shows: Type<unknown>;
    params?: object;
    data?: object;
  }[] = [
    { url: '/', session: 'anonymous', lands: '/auth/login', shows: LoginComponent },
    { url: '/', lands: '/u/0/org/0/dashboard', shows: DashboardComponent },
    { url: '/auth/login', lands: '/u/0/org/0/dashboard', shows: DashboardComponent },
    {
      url: '/u/0/org/0/products/123',
      lands: '/u/0/org/0/products/123',
      shows: CatalogItemPageComponent,
      params: { id: '123' },
      data: { catalogKind: 'product', permission: 'products.read' },
    },
    {
      url: '/u/0/org/0/services/9',
      lands: '/u/0/org/0/services/9',
      shows: CatalogItemPageComponent,
      params: { id: '9' },
      data: { catalogKind: 'service' },
    },
    {
      url: '/u/0/org/0/products/0123',
      lands: '/u/0/org/0/products/0123',
      shows: ProductsComponent,
      params: { section: '0123' },
    },
    {
      url: '/u/0/org/0/products/0',
      lands: '/u/0/org/0/products/0',
      shows: ProductsComponent,
      params: { section: '0' },
    },
    {
      url: '/u/0/org/0/products/services',
      lands: '/u/0/org/0/services',
      shows: ProductsComponent,
      data: { catalogKind: 'service' },
    },
    {
      url: '/u/0/org/0/customer/new',
      lands: '/u/0/org/0/customers/new',
      shows: CustomerPageComponent,
      data: { permission: 'customers.create' },
    },
    { url: '/preview/customer/new', lands: '/preview/customers/new', shows: CustomerPageComponent },
    { url: '/u/0/org/0/nada', lands: '/u/0/org/0/nada', shows: NotFoundComponent },
    {
      url: '/u/0/org/0/products/7/edit/more',
      lands: '/u/0/org/0/products/7/edit/more',
      shows: NotFoundComponent,
    },
    {
      url: '/u/0/org/0/sales',
      permissions: ['sales.read'],
      lands: '/u/0/org/0/dashboard',
      shows: DashboardComponent,
    },
    {
      url: '/u/0/org/0/sales',
      session: 'superAdmin',
      lands: '/u/0/org/0/sales',
      shows: SalesComponent,
    },
    {
      url: '/preview/sales',
      permissions: ['sales.read'],
      lands: '/preview/sales',
      shows: SalesComponent,
    },
    {
      url: '/platform/nada',
      session: 'superAdmin',
      lands: '/platform/dashboard',
      shows: PlatformSettingsComponent,
      data: { scope: 'owner', tab: 'hub' },
    },
    {
      url: '/platform/models',
      session: 'superAdmin',
      lands: '/platform/models',
      shows: PlatformSettingsComponent,
      data: { tab: 'templates', permission: 'platform.catalog.read' },
    },
    { url: '/platform', lands: '/preview/dashboard', shows: DashboardComponent },
    {
      url: '/u/0/org/0/settings',
      session: 'superAdmin',
      lands: '/u/0/org/0/settings/general',
      shows: SettingsComponent,
      data: { tab: 'general' },
    },
    { url: '/u/0/org/0/settings/audit', lands: '/u/0/org/0/dashboard', shows: DashboardComponent },
  ];

  it.each(cases)(
    '$url ($session) lands on $lands',
    async ({ url, session, permissions, lands, shows, params, data }) => {
      const result = await open(url, session, permissions);
      expect(result.url).toBe(lands);
      expect(result.component).toBe(shows);
      if (params) expect(result.params).toMatchObject(params);
      if (data) expect(result.data).toMatchObject(data);
    },
  );
});
