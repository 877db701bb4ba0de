import type { SupportedLocale } from '../../app/core/i18n/locales';

const ptBR = {
} as const satisfies Record<string, string>;

export type CustomersCopyKey = keyof typeof ptBR;

export const customersCopy: Record<SupportedLocale, Record<CustomersCopyKey, string>> = {
  'pt-BR': ptBR,
  en: {},
  es: {},
};
