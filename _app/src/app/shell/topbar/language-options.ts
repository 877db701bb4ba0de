import { buildSettings } from '../../core/config/build-settings';
import type { SupportedLocale } from '../../core/i18n/locales';

export type LanguageCode = 'PT' | 'ES' | 'EN';

export interface LanguageOption {
  code: LanguageCode;
  locale: SupportedLocale;
  name: string;
  language: string;
  /** ISO country of the round flag. */
  country: string;
}

export const languageCodeKey = 'quorvanta.locale_code';

export const languageOptions: readonly LanguageOption[] = [
  { code: 'PT', locale: 'pt-BR', name: 'Português', language: 'pt-BR', country: 'br' },
  { code: 'ES', locale: 'es', name: 'Español', language: 'es', country: 'es' },
  { code: 'EN', locale: 'en', name: 'English', language: 'en', country: 'us' },
];

const legacyCodes: Readonly<Record<string, LanguageCode>> = {
  'PT-BR': 'PT',
  'ES-CL': 'ES',
  'ES-AR': 'ES',
  'EN-US': 'EN',
};

export function flagOf(option: LanguageOption): string {
  return buildSettings().flagImages.replace('{country}', option.country);
}

/** The stored code (legacy values mapped) when it is an option; else the one of the current locale. */
export function initialLanguageCode(
  stored: string | null | undefined,
  locale: string,
): LanguageCode {
  const code = stored ? (legacyCodes[stored] ?? stored) : null;
  const known = languageOptions.find((o) => o.code === code);
  if (known) return known.code;
  if (locale === 'es') return 'ES';
  if (locale === 'en') return 'EN';
  return 'PT';
}
