import type { SupportedLocale } from '../../app/core/i18n/locales';

const ptBR = {
} as const satisfies Record<string, string>;

export type DashboardCopyKey = keyof typeof ptBR;

export const dashboardCopy: Record<SupportedLocale, Record<DashboardCopyKey, string>> = {
  'pt-BR': ptBR,
  en: {},
  es: {},
};
