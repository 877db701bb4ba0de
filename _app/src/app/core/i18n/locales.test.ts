import {
  initialLocale,
  isSupportedLocale,
  localeCookie,
  readLocaleCookie,
  resolveLocale,
} from './locales';

describe('resolveLocale', () => {
  it.each<[(string | null | undefined)[], string]>([
    [['pt-BR'], 'pt-BR'],
    [['en'], 'en'],
    [['es'], 'es'],
    [['pt_BR'], 'pt-BR'],
    [['pt-PT'], 'pt-BR'],
    [['PT'], 'pt-BR'],
    [['en-GB'], 'en'],
    [['EN_us'], 'en'],
    [['es-419'], 'es'],
    [['es-MX'], 'es'],
    [['fr-FR'], 'pt-BR'],
    [['de', 'es-AR'], 'es'],
    [['', null, undefined, 'en'], 'en'],
    [[], 'pt-BR'],
    [['pt-br'], 'pt-BR'],
  ])('%j gives %s', (candidates, expected) => {
    expect(resolveLocale(...candidates)).toBe(expected);
  });

  it('accepts only the exact codes as supported', () => {
    expect(['pt-BR', 'en', 'es', 'pt-br', 'EN', 'pt', 7].map(isSupportedLocale)).toEqual([
      true,
      true,
      true,
      false,
      false,
      false,
      false,
    ]);
  });
});

describe('initial locale', () => {
  it.each<[{ stored?: string | null; cookie?: string | null; browserLanguage?: string }, string]>([
    [{ browserLanguage: 'pt-PT' }, 'pt-BR'],
    [{ browserLanguage: 'fr-FR' }, 'pt-BR'],
    [{ browserLanguage: 'es-MX' }, 'es'],
    [{ stored: 'en', cookie: 'es', browserLanguage: 'pt-BR' }, 'en'],
    [{ stored: 'de', cookie: 'es', browserLanguage: 'en-US' }, 'es'],
    [{ stored: 'de', cookie: 'fr', browserLanguage: 'en-US' }, 'en'],
    [{ stored: 'EN', cookie: null, browserLanguage: 'es' }, 'es'],
    [{}, 'pt-BR'],
  ])('%j starts in %s', (sources, expected) => {
    expect(initialLocale(sources)).toBe(expected);
  });
});

describe('locale cookie', () => {
  it.each<[string | null, string | null]>([
    ['locale=en', 'en'],
    ['a=1;locale=es', 'es'],
    ['a=1;   locale=es ; b=2', 'es'],
    ['  locale=pt-BR', 'pt-BR'],
    ['mylocale=en', null],
    ['a=1; xlocale=en; locale=es', 'es'],
    ['locale=', ''],
    ['', null],
    [null, null],
  ])('%j reads %j', (text, expected) => {
    expect(readLocaleCookie(text)).toBe(expected);
  });

  it('is written for a year, site-wide', () => {
    expect(localeCookie('en')).toBe('locale=en; path=/; max-age=31536000; SameSite=Lax');
  });
});
