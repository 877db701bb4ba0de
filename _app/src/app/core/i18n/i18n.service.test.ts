import { HttpErrorResponse } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';

import { authDictionary } from '../../../i18n/auth.dictionary';
import { moduleDictionary } from '../../../i18n/module.dictionary';
import { registerAreaCopy } from './area-copy';
import { I18nService, translateKey } from './i18n.service';
import { mergeOverBase, resolveDictionary } from './dictionary-merge';

function clearLocaleState(): void {
  localStorage.clear();
  document.cookie = 'locale=; path=/; max-age=0';
}

function service(): I18nService {
  TestBed.resetTestingModule();
  return TestBed.inject(I18nService);
}

let browserLanguage = 'pt-BR';

describe('I18nService', () => {
  beforeEach(() => {
    clearLocaleState();
    browserLanguage = 'pt-BR';
    vi.spyOn(navigator, 'language', 'get').mockImplementation(() => browserLanguage);
  });
  afterEach(() => {
    vi.restoreAllMocks();
    clearLocaleState();
  });

  describe('starting locale', () => {
    // Each started service remembers its locale, so every step sets all three sources.
    it.each<[string | null, string | null, string, string]>([
      [null, null, 'es-MX', 'es'],
      [null, null, 'pt-PT', 'pt-BR'],
      [null, null, 'fr-FR', 'pt-BR'],
      [null, 'en', 'es-MX', 'en'],
      ['pt-BR', 'en', 'es-MX', 'pt-BR'],
      ['de', 'en', 'es-MX', 'en'],
      ['de', 'xx', 'es-MX', 'es'],
    ])('stored %j, cookie %j, browser %s start in %s', (stored, cookie, language, expected) => {
      if (stored) localStorage.setItem('quorvanta.locale', stored);
      if (cookie) document.cookie = `locale=${cookie}; path=/`;
      browserLanguage = language;
      expect(service().locale()).toBe(expected);
    });

    it('falls back to pt-BR when storage cannot be read', () => {
      vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
        throw new Error('blocked');
      });
      document.cookie = 'locale=en; path=/';
      expect(service().locale()).toBe('pt-BR');
    });
  });

  it('applies the locale to the page root, storage and cookie at start and on change', () => {
    const i18n = service();
    expect(document.documentElement.lang).toBe('pt-BR');
    i18n.setLocale('en');
    expect(i18n.locale()).toBe('en');
    expect(document.documentElement.lang).toBe('en-US');
    expect(document.documentElement.dir).toBe('ltr');
    expect(localStorage.getItem('quorvanta.locale')).toBe('en');
    expect(document.cookie).toContain('locale=en');
    expect(i18n.dict().login.errors.invalidCredentials).toBe('Incorrect email or password.');
  });

  it('ignores an unsupported locale and writes nothing', () => {
    const i18n = service();
    i18n.setLocale('es');
    const setItem = vi.spyOn(Storage.prototype, 'setItem');
    i18n.setLocale('fr');
    expect(i18n.locale()).toBe('es');
    expect(setItem).not.toHaveBeenCalled();
  });

  it('still changes the locale when storage refuses writes', () => {
    const i18n = service();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('full');
    });
    i18n.setLocale('es');
    expect(i18n.locale()).toBe('es');
  });

  it('copy yields the area text, or <area>.<key> when the area or key is missing', () => {
    const i18n = service();
    const [area, copy] =
      Object.entries(moduleDictionary['pt-BR']).find(([, c]) => Object.keys(c).length > 0) ?? [];
    if (area && copy) {
      const [key, text] = Object.entries(copy)[0];
      expect(i18n.copy(area)(key)).toBe(text);
    }
    expect(i18n.copy('products')('no.such.key')).toBe('products.no.such.key');
    expect(i18n.copy('nowhere')('x.y')).toBe('nowhere.x.y');
  });

  it('reads an area registered after start, as its chunk loads', () => {
    const i18n = service();
    const read = i18n.copy('later');
    expect(read('title')).toBe('later.title');
    registerAreaCopy('later', {
      'pt-BR': { title: 'Depois' },
      en: { title: 'Later' },
      es: { title: 'Luego' },
    });
    expect(read('title')).toBe('Depois');
    i18n.setLocale('en');
    expect(read('title')).toBe('Later');
  });

  describe('getErrorMessage', () => {
    it.each<[string, Record<string, unknown> | null, string | null]>([
      ['email', null, null],
      ['email', {}, null],
      ['email', { required: true }, 'Informe um e-mail válido.'],
      ['firstName', { required: true }, 'Informe seu nome.'],
      ['lastName', { required: true }, 'Informe seu sobrenome.'],
      ['password', { required: true }, 'Informe sua senha.'],
      ['confirm', { required: true }, 'Informe sua senha.'],
      ['terms', { required: true }, 'É preciso aceitar os termos.'],
      ['phone', { required: true }, 'Dados inválidos.'],
      ['email', { email: true }, 'Informe um e-mail válido.'],
      ['confirm', { minlength: { requiredLength: 8 } }, 'Use ao menos 8 caracteres.'],
      ['firstName', { minlength: { requiredLength: 2 } }, 'Use ao menos 2 caracteres.'],
      ['confirm', { passwordsMismatch: true }, 'As senhas não coincidem.'],
      ['email', { pattern: true }, 'Dados inválidos.'],
      ['email', { required: true, email: true }, 'Informe um e-mail válido.'],
    ])('%s with %j gives %j', (field, errors, message) => {
      expect(service().getErrorMessage(field, errors)).toBe(message);
    });

    it.each([
      ['pt-BR', 'Inicie cada nome com letra maiúscula'],
      ['en', 'Capitalize the first letter of each name'],
      ['es', 'Inicie cada nombre con mayúscula'],
    ])('asks for capitals in %s', (locale, opening) => {
      const i18n = service();
      i18n.setLocale(locale);
      expect(i18n.getErrorMessage('firstName', { mustBeCapitalized: true })).toMatch(
        new RegExp(`^${opening} \\(.+\\)\\.?$`),
      );
    });

    it('speaks the current locale', () => {
      const i18n = service();
      i18n.setLocale('es');
      expect(i18n.getErrorMessage('email', { email: true })).toBe('Introduce un correo válido.');
      expect(i18n.validation().invalidToken).toBe(authDictionary.es.reset.invalidLinkDescription);
      expect(i18n.validation().expiredToken).toBe(authDictionary.es.verify.errorDescription);
    });
  });

  describe('translateApiError', () => {
    const http = (status: number, error: unknown) =>
      new HttpErrorResponse({ status, error, url: '/api/v1/auth/login' });
    const pt = authDictionary['pt-BR'];

    it.each<[string, unknown, string]>([
      ['any 401', http(401, { error: 'Algo' }), pt.login.errors.invalidCredentials],
      [
        'credentials text',
        http(422, { message: 'Invalid credentials' }),
        pt.login.errors.invalidCredentials,
      ],
      ['400', http(400, null), pt.login.errors.invalidRequest],
      ['bad request text', http(422, 'Bad Request: missing email'), pt.login.errors.invalidRequest],
      ['409', http(409, {}), pt.register.userExists],
      ['already text', http(422, { error: 'User already registered' }), pt.register.userExists],
      ['inactive', http(403, { error: 'USER_INACTIVE' }), pt.login.errors.userInactive],
      ['pending', http(403, { message: 'Conta pendente' }), pt.login.errors.userPending],
      ['429', http(429, null), pt.login.errors.rateLimited],
      [
        'rate inside a word',
        http(500, { error: 'Generated in error' }),
        pt.login.errors.rateLimited,
      ],
      ['bare code on 500', http(500, { error: 'INTERNAL_ERROR' }), pt.login.error],
      [
        'Portuguese sentence on 503',
        http(503, { error: 'Serviço em manutenção agora' }),
        'Serviço em manutenção agora',
      ],
      ['plain Error', new Error('Falha de rede no servidor'), 'Falha de rede no servidor'],
      ['nothing at all', null, pt.login.error],
      ['a string', 'OOPS', pt.login.error],
    ])('%s', (_name, error, expected) => {
      expect(service().translateApiError(error)).toBe(expected);
    });

    it('does not show an HTML error page as the message', () => {
      const message = service().translateApiError(
        http(502, '<html><body>Bad gateway</body></html>'),
      );
      expect(message).not.toContain('<html>');
    });

    it('uses the current locale', () => {
      const i18n = service();
      i18n.setLocale('en');
      expect(i18n.translateApiError(http(401, null))).toBe('Incorrect email or password.');
    });
  });
});

describe('dictionaries', () => {
  it('merges locale groups over the base: texts and records key by key, lists whole, extra keys dropped', () => {
    const base = {
      login: { title: 'T', keep: 'K', errors: { a: 'A', b: 'B' } },
      legal: { terms: [{ heading: 'H', text: 'X' }] },
      notARecord: 'skip',
    };
    const overlay = {
      login: { title: 'T2', errors: { b: 'B2' }, extra: 'E' },
      legal: { terms: [] },
      onlyHere: { x: 'y' },
    };
    expect(mergeOverBase(base, overlay)).toEqual({
      login: { title: 'T2', keep: 'K', errors: { a: 'A', b: 'B2' } },
      legal: { terms: [] },
    });
  });

  it('resolves a locale once and reuses it', () => {
    expect(resolveDictionary('es')).toBe(resolveDictionary('es'));
    expect(resolveDictionary('pt-BR')).toBe(authDictionary['pt-BR']);
  });

  it('translateKey fills known placeholders and keeps the rest', () => {
    expect(translateKey('en', 'forgot.sentDescription', { email: 'a@b.co' })).toBe(
      'We sent the password recovery instructions to a@b.co. Please check your inbox and spam folder.',
    );
    expect(translateKey('pt-BR', 'forgot.sentDescription')).toContain('{{email}}');
    expect(translateKey('pt-BR', 'forgot.sentDescription', { other: 'x' })).toContain('{{email}}');
    expect(translateKey('pt-BR', 'login.errors.invalidCredentials')).toBe(
      'E-mail ou senha incorretos.',
    );
    expect(translateKey('pt-BR', 'login.errors')).toBe('login.errors');
    expect(translateKey('pt-BR', 'nope.nothing')).toBe('nope.nothing');
  });

  it('gives every locale the same keys, with translated texts apart from shared words', () => {
    const shape = (value: unknown): unknown =>
      Array.isArray(value)
        ? value.length
        : typeof value === 'object' && value !== null
          ? Object.fromEntries(Object.entries(value).map(([k, v]) => [k, shape(v)]))
          : typeof value;
    for (const locale of ['en', 'es'] as const) {
      expect(shape(authDictionary[locale])).toEqual(shape(authDictionary['pt-BR']));
      expect(authDictionary[locale].legal.terms.map((s) => s.heading).length).toBe(4);
    }
    expect(authDictionary.en.legal.privacy.map((s) => s.heading)).toEqual([
      'Data collected',
      'Legal basis',
      'Storage',
      'Your rights',
    ]);
    expect(authDictionary.es.legal.terms.map((s) => s.heading)).toEqual([
      'Objeto',
      'Cuenta y acceso',
      'Uso aceptable',
      'Disponibilidad',
    ]);
  });

  it('leaves no module text missing in any locale', () => {
    const i18n = TestBed.inject(I18nService);
    expect(i18n.missingKeys('en')).toEqual([]);
    expect(i18n.missingKeys('es')).toEqual([]);
  });

  it('lists module texts left as the Portuguese ones', () => {
    const untranslated = TestBed.inject(I18nService).untranslated('en');
    expect(untranslated).toContain('products.orbit.label1.product');
    expect(untranslated).not.toContain('products.page.loadError');
    expect(untranslated.every((key) => /^(dashboard|customers|products)\./.test(key))).toBe(true);
  });
});
