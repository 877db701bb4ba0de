import { authDictionary, type AuthTexts } from '../../../i18n/auth.dictionary';
import { defaultLocale, type SupportedLocale } from './locales';
import { interpolate, isRecord, lookupText } from './text-lookup';

export { interpolate, lookupText } from './text-lookup';

type Record_ = Record<string, unknown>;

/**
 * A locale's groups laid over the Portuguese base, key by key: texts replace, nested records
 * merge, lists replace whole. Keys the base does not have are not taken.
 */
export function mergeOverBase(base: Record_, overlay: Record_): Record_ {
  const result: Record_ = {};
  for (const [group, baseGroup] of Object.entries(base)) {
    if (!isRecord(baseGroup)) continue;
    const localeGroup = isRecord(overlay[group]) ? overlay[group] : {};
    const merged: Record_ = { ...baseGroup };
    for (const key of Object.keys(baseGroup)) {
      const value = localeGroup[key];
      if (typeof value === 'string' || Array.isArray(value)) merged[key] = value;
      else if (isRecord(value) && isRecord(baseGroup[key]))
        merged[key] = { ...baseGroup[key], ...value };
    }
    result[group] = merged;
  }
  return result;
}

const merged = new Map<SupportedLocale, AuthTexts>();

/** The merged sign-in texts of a locale, built once per locale. */
export function resolveDictionary(locale: SupportedLocale): AuthTexts {
  const base = authDictionary[defaultLocale];
  if (locale === defaultLocale) return base;
  let result = merged.get(locale);
  if (!result) {
    const overlay = (authDictionary[locale] ?? {}) as unknown as Record_;
    result = mergeOverBase(base as unknown as Record_, overlay) as unknown as AuthTexts;
    merged.set(locale, result);
  }
  return result;
}

/** The merged sign-in text at a dotted key; the key itself when there is none. */
export function translateKey(
  locale: SupportedLocale,
  key: string,
  values?: Readonly<Record<string, unknown>>,
): string {
  const text = lookupText(resolveDictionary(locale), key);
  return text === undefined ? key : interpolate(text, values);
}
