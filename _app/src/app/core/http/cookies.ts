import { localeMetadata, readLocaleCookie, resolveLocale } from '../i18n/locales';

/** `Accept-Language` for the page's cookie text: the `locale` cookie's locale tag, pt-BR without one. */
export function acceptLanguageFor(cookieText: string | null | undefined): string {
  let value: string | null = null;
  try {
    value = readLocaleCookie(cookieText);
  } catch {
    value = null;
  }
  return localeMetadata[resolveLocale(value)].intl;
}

export function documentCookies(): string {
  try {
    return typeof document === 'undefined' ? '' : document.cookie;
  } catch {
    return '';
  }
}
