import type { SupportedLocale } from '../../app/core/i18n/locales';

const ptBR = {
} as const satisfies Record<string, string>;

export type ProductsCopyKey = keyof typeof ptBR;

export const productsCopy: Record<SupportedLocale, Record<ProductsCopyKey, string>> = {
  'pt-BR': ptBR,
  en: {},
  es: {},
};
