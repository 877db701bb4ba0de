// Kept apart from the registry: each area's file registers itself there, so the registry
// never imports an area back.

/** Where each area's copy lives, for a screen that asks for it before its file was imported. */
export const areaCopyLoaders: Readonly<Record<string, () => Promise<unknown>>> = {
  dashboard: () => import('../../../i18n/modules/dashboard.copy'),
  customers: () => import('../../../i18n/modules/customers.copy'),
  products: () => import('../../../i18n/modules/products.copy'),
};
