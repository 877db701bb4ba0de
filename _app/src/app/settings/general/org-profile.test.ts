import {
  applyOrgSettings,
  buildProfile,
  normalizeCountry,
  normalizeCurrency,
  normalizeLanguage,
  normalizeState,
  normalizeTimezone,
  organizationInitials,
  profileCompletion,
  profileStart,
  unwrapProfile,
} from './org-profile';

describe('profile normalisers', () => {
  it.each([
    ['country', normalizeCountry, ' colombia ', 'Colômbia'],
    ['country', normalizeCountry, 'Narnia', 'Narnia'],
    ['state', normalizeState, 'rio de janeiro', 'RJ'],
    ['state', normalizeState, 'sp', 'SP'],
    ['state', normalizeState, 'São Paulo', 'SP'],
    ['state', normalizeState, 'Ontario', 'Ontario'],
    ['currency', normalizeCurrency, 'usd', 'USD'],
    ['currency', normalizeCurrency, 'brl · real', 'BRL'],
    ['currency', normalizeCurrency, 'gbp', 'GBP'],
    ['time zone', normalizeTimezone, 'America/Manaus (GMT-4)', 'America/Manaus'],
    ['time zone', normalizeTimezone, 'Asia/Tokyo', 'Asia/Tokyo'],
    ['language', normalizeLanguage, 'en_US', 'en'],
    ['language', normalizeLanguage, 'PT', 'pt-BR'],
    ['language', normalizeLanguage, 'es-AR', 'es'],
    ['language', normalizeLanguage, 'fr', 'fr'],
  ])('%s %j', (_what, normalize, input, expected) => {
    expect(normalize(input)).toBe(expected);
  });
});

describe('unwrapProfile', () => {
  it.each([
    ['JSON text', '{"orgName":"A"}', { orgName: 'A' }],
    ['data', { data: { orgName: 'B' } }, { orgName: 'B' }],
    ['value', { value: { orgName: 'C' } }, { orgName: 'C' }],
    ['value as JSON text', { value: '{"orgName":"D"}' }, { orgName: 'D' }],
    ['the object itself', { orgName: 'E' }, { orgName: 'E' }],
    ['empty object', {}, {}],
    ['unreadable text', '{oops', {}],
    ['nothing', null, {}],
    ['a list', [{ orgName: 'F' }], {}],
    ['data that is no object', { data: 7 }, {}],
  ])('%s', (_name, answer, expected) => {
    expect(unwrapProfile(answer)).toEqual(expected);
  });
});

describe('applyOrgSettings', () => {
  const start = {
    ...profileStart,
    orgName: 'Antes',
    city: 'Recife',
    orgLogoUrl: '/logo.png',
    website: 'x.com',
  };

  it.each([
    ['logo_url "" clears the logo', { logo_url: '' }, { orgLogoUrl: null }],
    ['no logo key keeps it', { orgName: 'Depois' }, { orgLogoUrl: '/logo.png', orgName: 'Depois' }],
    [
      'the first logo key present wins',
      { orgLogoUrl: '/a.png', logo_url: '/b.png' },
      { orgLogoUrl: '/a.png' },
    ],
    ['city null is empty text', { city: null }, { city: '' }],
    ['an empty name is not set', { orgName: '' }, { orgName: 'Antes' }],
    [
      'snake case keys',
      { org_name: 'Snake', zip_code: '01000-000' },
      { orgName: 'Snake', zipCode: '01000-000' },
    ],
    [
      'a number reads as its digits',
      { zipCode: 1310100, documentTaxId: 123 },
      { zipCode: '1310100', documentTaxId: '123' },
    ],
    [
      'objects and booleans are not texts',
      { orgName: { x: 1 }, city: true },
      { orgName: 'Antes', city: 'Recife' },
    ],
    ['website present even when empty', { website: '' }, { website: '' }],
    [
      'normalised lists',
      { country: 'mexico', state: 'bahia', currency: 'eur', language: 'en_GB' },
      { country: 'México', state: 'BA', currency: 'EUR', language: 'en' },
    ],
  ])('%s', (_name, profile, changed) => {
    expect(applyOrgSettings(start, profile)).toEqual({ ...start, ...changed });
  });

  it('leaves every field as it was for junk', () => {
    expect(applyOrgSettings(start, 'junk')).toEqual(start);
  });
});

describe('profile completion and initials', () => {
  it('counts a name and a country as 30 %, 2 of 10', () => {
    const fields = {
      ...profileStart,
      orgName: 'Padaria',
      country: 'Brasil',
      currency: '',
      timezone: '',
    };
    expect(profileCompletion(fields)).toEqual({ percent: 30, done: 2, total: 10 });
  });

  it('counts every item as 100 %', () => {
    const full = {
      ...profileStart,
      orgName: 'a',
      orgShortName: 'b',
      orgDescription: 'c',
      state: 'SP',
      city: 'd',
      streetAddress: 'e',
      orgLogoUrl: '/l',
    };
    expect(profileCompletion(full)).toEqual({ percent: 100, done: 10, total: 10 });
  });

  it.each([
    ['Aurora', '', 'AU'],
    ['padaria aurora atacado', '', 'PA'],
    ['  ', 'Zeta', 'ZE'],
    ['', '', '—'],
    ['Éclair doce', '', 'ÉD'],
  ])('%j gives %s', (name, short, expected) => {
    expect(organizationInitials(name, short)).toBe(expected);
  });
});

describe('buildProfile', () => {
  it('trims the texts and keeps the keys in order', () => {
    const profile = buildProfile({
      ...profileStart,
      orgName: '  Aurora ',
      city: ' Recife ',
      language: 'en',
      orgLogoUrl: null,
    });
    expect(Object.keys(profile)).toEqual([
      'orgName',
      'orgShortName',
      'orgDescription',
      'website',
      'country',
      'state',
      'city',
      'streetAddress',
      'addressComplement',
      'neighborhood',
      'zipCode',
      'currency',
      'timezone',
      'language',
      'activePaletteId',
      'orgLogoUrl',
      'documentTaxId',
    ]);
    expect(profile).toMatchObject({
      orgName: 'Aurora',
      city: 'Recife',
      language: 'en',
      orgLogoUrl: null,
    });
  });
});
