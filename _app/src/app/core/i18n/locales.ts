export const supportedLocales = ['pt-BR', 'en', 'es'] as const;

export type SupportedLocale = (typeof supportedLocales)[number];

export const defaultLocale: SupportedLocale = 'pt-BR';

export interface LocaleMetadata {
  label: string;
  short: string;
  /** Tag for number and date formatting and for the page's `lang`. */
  intl: string;
  dir: 'ltr' | 'rtl';
}

export const localeMetadata: Record<SupportedLocale, LocaleMetadata> = {
  'pt-BR': { label: 'Português (Brasil)', short: 'PT', intl: 'pt-BR', dir: 'ltr' },
  en: { label: 'English', short: 'EN', intl: 'en-US', dir: 'ltr' },
  es: { label: 'Español', short: 'ES', intl: 'es', dir: 'ltr' },
};

export const localeStorageKey = 'quorvanta.locale';
export const localeCookieName = 'locale';

export function isSupportedLocale(value: unknown): value is SupportedLocale {
  return typeof value === 'string' && (supportedLocales as readonly string[]).includes(value);
}

function primaryLanguage(tag: string): string {
  return tag.toLowerCase().replace('_', '-').split('-')[0];
}

/** The first candidate that names a supported locale, exactly or by its primary language; else pt-BR. */
export function resolveLocale(
  ...candidates: readonly (string | null | undefined)[]
): SupportedLocale {
  for (const candidate of candidates) {
    if (typeof candidate !== 'string' || candidate === '') continue;
    if (isSupportedLocale(candidate)) return candidate;
    const primary = primaryLanguage(candidate);
    const match = supportedLocales.find((locale) => primaryLanguage(locale) === primary);
    if (match) return match;
  }
  return defaultLocale;
}

/** Value of the first `locale` cookie in a cookie text (not URI-decoded), or null. */
export function readLocaleCookie(cookieText: string | null | undefined): string | null {
  if (typeof cookieText !== 'string') return null;
  const match = /(?:^|;)\s*locale=([^;]*)/.exec(cookieText);
  return match ? match[1].trim() : null;
}

/** The cookie text that remembers the locale for a year; the HTTP pipeline reads it. */
export function localeCookie(locale: SupportedLocale): string {
  return `${localeCookieName}=${locale}; path=/; max-age=31536000; SameSite=Lax`;
}

export interface LocaleSources {
  stored?: string | null;
  cookie?: string | null;
  browserLanguage?: string | null;
}

/** Starting locale: the stored choice, then the cookie, when supported; else the browser language. */
export function initialLocale(sources: LocaleSources): SupportedLocale {
  if (isSupportedLocale(sources.stored)) return sources.stored;
  if (isSupportedLocale(sources.cookie)) return sources.cookie;
  return resolveLocale(sources.browserLanguage);
}
