import { Route, Routes } from '@angular/router';

import { organizationSettingsGuard, permissionGuard, superAdminGuard } from './core/auth/guards';
import { registerAreaCopyLoader } from './core/i18n/area-copy';
import { numericIdMatcher } from './core/routing/numeric-id.matcher';
import { SCREEN_KEY } from './core/routing/screen-reuse.strategy';
import {
  organizationSettingsSections,
  platformSettingsSections,
} from './core/routing/settings-sections';

type Tree = 'preview' | 'workspace';

// The texts of the areas below, for a screen that asks for them before its chunk brought them.
registerAreaCopyLoader('dashboard', () => import('../i18n/modules/dashboard.copy'));
registerAreaCopyLoader('customers', () => import('../i18n/modules/customers.copy'));
registerAreaCopyLoader('products', () => import('../i18n/modules/products.copy'));

const loadComingSoon = () =>
  import('./shell/coming-soon/coming-soon.component').then((m) => m.ComingSoonComponent);
const loadDashboard = () =>
  import('./shell/dashboard/dashboard.component').then((m) => m.DashboardComponent);
const loadProfile = () =>
  import('./auth/profile/profile.component').then((m) => m.ProfileComponent);
const loadCustomers = () =>
  import('./customers/customers.component').then((m) => m.CustomersComponent);
const loadCustomerPage = () =>
  import('./customers/customer-page/customer-page.component').then((m) => m.CustomerPageComponent);
const loadSuppliers = () =>
  import('./suppliers/suppliers.component').then((m) => m.SuppliersComponent);
const loadSupplierPage = () =>
  import('./suppliers/supplier-page/supplier-page.component').then((m) => m.SupplierPageComponent);
const loadProducts = () =>
  import('./catalog/products/products.component').then((m) => m.ProductsComponent);
const loadCatalogItemPage = () =>
  import('./catalog/catalog-item-page/catalog-item-page.component').then(
    (m) => m.CatalogItemPageComponent,
  );
const loadStock = () => import('./catalog/stock/stock.component').then((m) => m.StockComponent);
const loadSales = () => import('./sales/sales.component').then((m) => m.SalesComponent);
const loadStorage = () => import('./storage/storage.component').then((m) => m.StorageComponent);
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
  const data = { catalogKind: kind };
  return [
    guarded({ path: `${prefix}/new`, loadComponent: loadCatalogItemPage }, 'products.create', data),
    guarded(
      { path: `${prefix}/:id/:section`, loadComponent: loadCatalogItemPage },
      'products.read',
      data,
    ),
    guarded(
      { matcher: numericIdMatcher(prefix), loadComponent: loadCatalogItemPage },
      'products.read',
      data,
    ),
  ];
}

function settingsRoutes(tree: Tree): Routes {
  return organizationSettingsSections.map((section) => {
    // One settings screen across its sections (see ScreenReuseStrategy).
    const data: Record<string, unknown> = { tab: section.id, [SCREEN_KEY]: 'settings' };
    if (section.permission) data['permission'] = section.permission;
    const canActivate = [
      ...(tree === 'workspace' ? [organizationSettingsGuard] : []),
      ...(section.permission ? [permissionGuard] : []),
    ];
    return {
      path: `settings/${section.path}`,
      loadComponent: loadSettings,
      canActivate,
      data,
    };
  });
}

/** The workspace pages; the same list under `preview` and under a user's organization. */
function workspaceChildren(tree: Tree): Routes {
  const salesGuards = tree === 'workspace' ? [superAdminGuard] : [];
  return [
    { path: '', pathMatch: 'full', redirectTo: 'dashboard' },
    { path: 'dashboard', loadComponent: loadDashboard },
    guarded({ path: 'customers/new', loadComponent: loadCustomerPage }, 'customers.create'),
    guarded({ path: 'customers/:id/:section', loadComponent: loadCustomerPage }, 'customers.read'),
    { path: 'customer/new', pathMatch: 'full', redirectTo: 'customers/new' },
    guarded({ path: 'customers', loadComponent: loadCustomers }, 'customers.read'),
    guarded({ path: 'customers/:section', loadComponent: loadCustomers }, 'customers.read'),
    guarded({ path: 'suppliers/new', loadComponent: loadSupplierPage }, 'suppliers.create'),
    guarded({ path: 'suppliers/:id/:section', loadComponent: loadSupplierPage }, 'suppliers.read'),
    guarded({ path: 'suppliers', loadComponent: loadSuppliers }, 'suppliers.read'),
    guarded({ path: 'suppliers/:section', loadComponent: loadSuppliers }, 'suppliers.read'),
    guarded({ path: 'stock', loadComponent: loadStock }, 'products.read'),
    guarded({ path: 'sales', loadComponent: loadSales, canActivate: salesGuards }, 'sales.read'),
    guarded(
      { path: 'sales/:section', loadComponent: loadSales, canActivate: salesGuards },
      'sales.read',
    ),
    ...catalogRoutes('product'),
    ...catalogRoutes('service'),
    { path: 'products/services', pathMatch: 'full', redirectTo: 'services' },
    guarded({ path: 'products', loadComponent: loadProducts }, 'products.read', {
      catalogKind: 'product',
    }),
    guarded({ path: 'products/:section', loadComponent: loadProducts }, 'products.read', {
      catalogKind: 'product',
    }),
    guarded({ path: 'services', loadComponent: loadProducts }, 'products.read', {
      catalogKind: 'service',
    }),
    guarded({ path: 'services/:section', loadComponent: loadProducts }, 'products.read', {
      catalogKind: 'service',
    }),
    { path: 'profile', loadComponent: loadProfile },
    ...(tree === 'workspace' ? [{ path: 'perfil', loadComponent: loadProfile }] : []),
    { path: 'settings', pathMatch: 'full', redirectTo: 'settings/general' },
    ...settingsRoutes(tree),
    { path: 'storage', loadComponent: loadStorage },
    ...(tree === 'preview' ? [{ path: 'armazenamento', loadComponent: loadStorage }] : []),
    { path: 'coming-soon', loadComponent: loadComingSoon },
    { path: 'coming-soon/:module', loadComponent: loadComingSoon },
  ];
}

export const platformRoutes: Routes = [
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

export const previewRoutes: Routes = workspaceChildren('preview');
export const workspaceRoutes: Routes = workspaceChildren('workspace');
