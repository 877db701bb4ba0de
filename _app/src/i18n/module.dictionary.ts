import type { AreaCopy } from '../app/core/i18n/area-copy';
import type { SupportedLocale } from '../app/core/i18n/locales';
import { customersCopy } from './modules/customers.copy';
import { dashboardCopy } from './modules/dashboard.copy';
import { productsCopy } from './modules/products.copy';

// The areas' copy, all together. Each area's chunk imports its own file; importing this one
// registers them all (the dictionary audits of the tests use it).

export const moduleAreas = ['dashboard', 'customers', 'products'] as const;
export type ModuleArea = (typeof moduleAreas)[number];

export type ModuleTexts = Record<ModuleArea, AreaCopy>;

export const moduleDictionary: Record<SupportedLocale, ModuleTexts> = {
  'pt-BR': {
    dashboard: dashboardCopy['pt-BR'],
    customers: customersCopy['pt-BR'],
    products: productsCopy['pt-BR'],
  },
  en: { dashboard: dashboardCopy.en, customers: customersCopy.en, products: productsCopy.en },
  es: { dashboard: dashboardCopy.es, customers: customersCopy.es, products: productsCopy.es },
};
