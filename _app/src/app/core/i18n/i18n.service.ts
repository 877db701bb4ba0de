import { DOCUMENT } from '@angular/common';
import { Injectable, PendingTasks, computed, effect, inject, signal } from '@angular/core';
import type { ValidationErrors } from '@angular/forms';

import { appDictionary } from '../../../i18n/app.dictionary';
import {
  capitalizationMessage,
  validationDictionary,
  validationFallback,
  validationNames,
  type ValidationName,
} from '../../../i18n/validation.dictionary';
import { apiErrorMessage } from './api-error-message';
import { areaCopyLoader, registeredAreaCopy, type AreaCopy } from './area-copy';
import { lookupText, resolveDictionary } from './dictionary-merge';
import {
  defaultLocale,
  initialLocale,
  isSupportedLocale,
  localeCookie,
  localeMetadata,
  localeStorageKey,
  readLocaleCookie,
  type SupportedLocale,
} from './locales';

export { resolveDictionary, translateKey } from './dictionary-merge';
export { isSupportedLocale, resolveLocale } from './locales';

export type ValidationMessages = Record<ValidationName | 'invalidToken' | 'expiredToken', string>;

const requiredByField: Record<string, ValidationName> = {
  email: 'invalidEmail',
  firstName: 'requiredName',
  lastName: 'requiredLastName',
  password: 'requiredPassword',
  confirm: 'requiredPassword',
  terms: 'acceptTerms',
};

/** Which validation message a field's errors call for; null when there are none. */
export function validationMessageName(
  field: string,
  errors: ValidationErrors | null | undefined,
): ValidationName | 'mustBeCapitalized' | null {
  if (!errors || Object.keys(errors).length === 0) return null;
  if (errors['required']) return requiredByField[field] ?? 'weak';
  if (errors['email']) return 'invalidEmail';
  if (errors['minlength'])
    return field === 'password' || field === 'confirm' ? 'weakPassword' : 'nameTooShort';
  if (errors['passwordsMismatch']) return 'passwordsDoNotMatch';
  if (errors['mustBeCapitalized']) return 'mustBeCapitalized';
  return 'weak';
}

/** Validation messages of a locale, each falling back to Portuguese. */
export function validationMessagesFor(locale: SupportedLocale): ValidationMessages {
  const texts = resolveDictionary(locale);
  const messages = {} as ValidationMessages;
  for (const name of validationNames) {
    const key = `validation.${name}` as const;
    messages[name] =
      validationDictionary[locale]?.[key] ||
      validationDictionary[defaultLocale][key] ||
      lookupText(texts, key) ||
      validationFallback[name];
  }
  messages.invalidToken = texts.reset.invalidLinkDescription;
  messages.expiredToken = texts.verify.errorDescription;
  return messages;
}

/** `<area>.<key>` of every loaded area text present in Portuguese and missing from the locale. */
export function missingModuleKeys(locale: SupportedLocale): string[] {
  return auditModuleCopy(locale, (_base, text) => text === undefined);
}

/** `<area>.<key>` of every loaded area text that the locale leaves as the Portuguese one. */
export function untranslatedModuleKeys(locale: SupportedLocale): string[] {
  return auditModuleCopy(locale, (base, text) => text === base);
}

function auditModuleCopy(
  locale: SupportedLocale,
  flagged: (base: string, text: string | undefined) => boolean,
): string[] {
  const keys: string[] = [];
  for (const [area, copy] of Object.entries(registeredAreaCopy())) {
    const localeCopy: Record<string, string | undefined> = copy[locale] ?? {};
    for (const [key, text] of Object.entries(copy[defaultLocale])) {
      if (flagged(text, localeCopy[key])) keys.push(`${area}.${key}`);
    }
  }
  return keys;
}

/** The page's language: the current locale, its texts and the messages built from them. */
@Injectable({ providedIn: 'root' })
export class I18nService {
  private readonly document = inject(DOCUMENT, { optional: true });
  private readonly pendingTasks = inject(PendingTasks);
  private readonly loadingAreas = new Set<string>();

  readonly currentLocale = signal<SupportedLocale>(this.startingLocale());
  readonly locale = this.currentLocale.asReadonly();
  readonly dict = computed(() => resolveDictionary(this.currentLocale()));
  readonly app = computed(() => appDictionary[this.currentLocale()]);
  /** The copy of each area loaded so far, in the current locale. */
  readonly modules = computed(() => {
    const locale = this.currentLocale();
    const texts: Record<string, AreaCopy> = {};
    for (const [area, copy] of Object.entries(registeredAreaCopy())) texts[area] = copy[locale];
    return texts;
  });
  readonly validation = computed(() => validationMessagesFor(this.currentLocale()));

  constructor() {
    this.apply(this.currentLocale());
    // Covers writes to `currentLocale` that bypass `setLocale`.
    effect(() => this.apply(this.currentLocale()));
  }

  setLocale(locale: string): void {
    if (!isSupportedLocale(locale)) return;
    this.currentLocale.set(locale);
    this.apply(locale);
  }

  /** A lookup of one area's copy; a missing area or key reads `<area>.<key>`. */
  copy(area: string): (key: string) => string {
    this.loadArea(area);
    return (key: string) => {
      const texts: Record<string, AreaCopy | undefined> = this.modules();
      const text = texts[area]?.[key];
      return typeof text === 'string' ? text : `${area}.${key}`;
    };
  }

  // An area whose chunk did not bring its copy along fetches it; its texts show once loaded.
  private loadArea(area: string): void {
    const load = areaCopyLoader(area);
    if (!load || registeredAreaCopy()[area] || this.loadingAreas.has(area)) return;
    this.loadingAreas.add(area);
    void this.pendingTasks.run(() =>
      load().catch(() => {
        this.loadingAreas.delete(area);
      }),
    );
  }

  getErrorMessage(field: string, errors: ValidationErrors | null | undefined): string | null {
    const name = validationMessageName(field, errors);
    if (name === null) return null;
    if (name === 'mustBeCapitalized') return capitalizationMessage[this.currentLocale()];
    return this.validation()[name];
  }

  translateApiError(error: unknown): string {
    return apiErrorMessage(error, this.dict());
  }

  missingKeys(locale: SupportedLocale): string[] {
    return missingModuleKeys(locale);
  }

  untranslated(locale: SupportedLocale): string[] {
    return untranslatedModuleKeys(locale);
  }

  private startingLocale(): SupportedLocale {
    const win = this.document?.defaultView;
    if (!win) return defaultLocale;
    try {
      return initialLocale({
        stored: win.localStorage.getItem(localeStorageKey),
        cookie: readLocaleCookie(this.document?.cookie),
        browserLanguage: win.navigator?.language,
      });
    } catch {
      return defaultLocale;
    }
  }

  private apply(locale: SupportedLocale): void {
    const doc = this.document;
    if (!doc) return;
    const root = doc.documentElement;
    if (root.lang !== localeMetadata[locale].intl) root.lang = localeMetadata[locale].intl;
    if (root.dir !== localeMetadata[locale].dir) root.dir = localeMetadata[locale].dir;
    try {
      doc.defaultView?.localStorage.setItem(localeStorageKey, locale);
    } catch {
      // The locale still changes for this page.
    }
    try {
      doc.cookie = localeCookie(locale);
    } catch {
      // Same as above.
    }
  }
}
