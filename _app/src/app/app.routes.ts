import { Route, Routes } from '@angular/router';

import { AcceptInviteComponent } from './auth/accept-invite/accept-invite.component';
import { ForgotPasswordComponent } from './auth/forgot-password/forgot-password.component';
import { PrivacyComponent } from './auth/legal/privacy.component';
import { TermsComponent } from './auth/legal/terms.component';
import { LoginComponent } from './auth/login/login.component';
import { ProfileComponent } from './auth/profile/profile.component';
import { RegisterComponent } from './auth/register/register.component';
import { ResetPasswordComponent } from './auth/reset-password/reset-password.component';
import { VerifyEmailComponent } from './auth/verify-email/verify-email.component';
import { WaitlistComponent } from './auth/waitlist/waitlist.component';
import { CatalogItemPageComponent } from './catalog/catalog-item-page/catalog-item-page.component';
import { ProductsComponent } from './catalog/products/products.component';
import { StockComponent } from './catalog/stock/stock.component';
import {
  authGuard,
  guestGuard,
  organizationRouteGuard,
  organizationSettingsGuard,
  permissionGuard,
  superAdminGuard,
} from './core/auth/guards';
import { NotFoundComponent } from './core/not-found/not-found.component';
import { numericIdMatcher } from './core/routing/numeric-id.matcher';
import {
  organizationSettingsSections,
  platformSettingsSections,
} from './core/routing/settings-sections';
import { CustomerPageComponent } from './customers/customer-page/customer-page.component';
import { CustomersComponent } from './customers/customers.component';
import { SalesComponent } from './sales/sales.component';
import { ComingSoonComponent } from './shell/coming-soon/coming-soon.component';
import { DashboardComponent } from './shell/dashboard/dashboard.component';
import { ShellComponent } from './shell/shell.component';
import { StorageComponent } from './storage/storage.component';
import { SupplierPageComponent } from './suppliers/supplier-page/supplier-page.component';
import { SuppliersComponent } from './suppliers/suppliers.component';

type Tree = 'preview' | 'workspace';

const loadSettings = () => import('./settings/settings.component').then((m) => m.SettingsComponent);
const loadPlatformSettings = () =>
  import('./platform/platform-settings.component').then((m) => m.PlatformSettingsComponent);

/** A page behind `permissionGuard` with its permission (and further route data). */
function guarded(route: Route, permission: string, data: Record<string, unknown> = {}): Route {
  return {
    ...route,
    canActivate: [...(route.canActivate ?? []), permissionGuard],
    data: { ...data, permission },
  };
}

function catalogRoutes(kind: 'product' | 'service'): Routes {
  const prefix = kind === 'product' ? 'products' : 'services';
  const item = CatalogItemPageComponent;
  const data = { catalogKind: kind };
  return [
    guarded({ path: `${prefix}/new`, component: item }, 'products.create', data),
    guarded({ path: `${prefix}/:id/:section`, component: item }, 'products.read', data),
    guarded({ matcher: numericIdMatcher(prefix), component: item }, 'products.read', data),
  ];
}

function settingsRoutes(tree: Tree): Routes {
  return organizationSettingsSections.map((section) => {
    const data: Record<string, unknown> = { tab: section.id };
    if (section.permission) data['permission'] = section.permission;
    const canActivate = [
      ...(tree === 'workspace' ? [organizationSettingsGuard] : []),
      ...(section.permission ? [permissionGuard] : []),
    ];
    return { path: `settings/${section.path}`, loadComponent: loadSettings, canActivate, data };
  });
}

/** The workspace pages; the same list under `preview` and under a user's organization. */
function workspaceChildren(tree: Tree): Routes {
  const salesGuards = tree === 'workspace' ? [superAdminGuard] : [];
  return [
    { path: '', pathMatch: 'full', redirectTo: 'dashboard' },
    { path: 'dashboard', component: DashboardComponent },
    guarded({ path: 'customers/new', component: CustomerPageComponent }, 'customers.create'),
    guarded({ path: 'customers/:id/:section', component: CustomerPageComponent }, 'customers.read'),
    { path: 'customer/new', pathMatch: 'full', redirectTo: 'customers/new' },
    guarded({ path: 'customers', component: CustomersComponent }, 'customers.read'),
    guarded({ path: 'customers/:section', component: CustomersComponent }, 'customers.read'),
    guarded({ path: 'suppliers/new', component: SupplierPageComponent }, 'suppliers.create'),
    guarded({ path: 'suppliers/:id/:section', component: SupplierPageComponent }, 'suppliers.read'),
    guarded({ path: 'suppliers', component: SuppliersComponent }, 'suppliers.read'),
    guarded({ path: 'suppliers/:section', component: SuppliersComponent }, 'suppliers.read'),
    guarded({ path: 'stock', component: StockComponent }, 'products.read'),
    guarded({ path: 'sales', component: SalesComponent, canActivate: salesGuards }, 'sales.read'),
    guarded(
      { path: 'sales/:section', component: SalesComponent, canActivate: salesGuards },
      'sales.read',
    ),
    ...catalogRoutes('product'),
    ...catalogRoutes('service'),
    { path: 'products/services', pathMatch: 'full', redirectTo: 'services' },
    guarded({ path: 'products', component: ProductsComponent }, 'products.read', {
      catalogKind: 'product',
    }),
    guarded({ path: 'products/:section', component: ProductsComponent }, 'products.read', {
      catalogKind: 'product',
    }),
    guarded({ path: 'services', component: ProductsComponent }, 'products.read', {
      catalogKind: 'service',
    }),
    guarded({ path: 'services/:section', component: ProductsComponent }, 'products.read', {
      catalogKind: 'service',
    }),
    { path: 'profile', component: ProfileComponent },
    ...(tree === 'workspace' ? [{ path: 'perfil', component: ProfileComponent }] : []),
    { path: 'settings', pathMatch: 'full', redirectTo: 'settings/general' },
    ...settingsRoutes(tree),
    { path: 'storage', component: StorageComponent },
    ...(tree === 'preview' ? [{ path: 'armazenamento', component: StorageComponent }] : []),
    { path: 'coming-soon', component: ComingSoonComponent },
    { path: 'coming-soon/:module', component: ComingSoonComponent },
  ];
}

const authChildren: Routes = [
  { path: '', pathMatch: 'full', redirectTo: 'login' },
  { path: 'login', component: LoginComponent },
  { path: 'register', component: RegisterComponent },
  { path: 'waitlist', component: WaitlistComponent },
  { path: 'forgot-password', component: ForgotPasswordComponent },
  { path: 'reset-password', component: ResetPasswordComponent },
  { path: 'verify-email', component: VerifyEmailComponent },
  { path: 'invite/accept', component: AcceptInviteComponent },
  { path: 'accept-invite', pathMatch: 'full', redirectTo: 'invite/accept' },
];

const platformChildren: Routes = [
  { path: '', pathMatch: 'full', redirectTo: 'dashboard' },
  ...platformSettingsSections.map((section): Route => {
    const data: Record<string, unknown> = { scope: 'owner', tab: section.id };
    if (section.permission) data['permission'] = section.permission;
    return {
      path: section.path,
      loadComponent: loadPlatformSettings,
      canActivate: section.permission ? [permissionGuard] : [],
      data,
    };
  }),
  { path: '**', redirectTo: 'dashboard' },
];

export const appRoutes: Routes = [
  { path: '', pathMatch: 'full', redirectTo: 'u/0/org/0/dashboard' },
  { path: 'auth', canActivate: [guestGuard], children: authChildren },
  { path: 'terms', component: TermsComponent },
  { path: 'privacy', component: PrivacyComponent },
  { path: 'preview', component: ShellComponent, children: workspaceChildren('preview') },
  {
    path: 'platform',
    component: ShellComponent,
    canActivate: [authGuard, superAdminGuard],
    children: platformChildren,
  },
  {
    path: 'u/:userIndex/org/:organizationIndex',
    component: ShellComponent,
    canActivate: [authGuard, organizationRouteGuard],
    children: workspaceChildren('workspace'),
  },
  { path: '**', component: NotFoundComponent },
];
