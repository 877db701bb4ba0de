import {
  checkLogoFile,
  firstOrganizationProfile,
  organizationInitials,
  slugify,
} from './organization-form';

describe('slugify', () => {
  it.each([
    ['São João - Padaria & Café', 'sao-joao-padaria-cafe'],
    ['  Matriz   Brasil  ', 'matriz-brasil'],
    ['Ação_Çedilha/2026', 'acao-cedilha-2026'],
    ['---já---', 'ja'],
    ['minha-', 'minha'],
    ['@#$%', ''],
    ['', ''],
    ['ÅNGSTRÖM Ltda.', 'angstrom-ltda'],
    ['日本 shop', 'shop'],
  ])('%j → %j', (text, slug) => {
    expect(slugify(text)).toBe(slug);
  });
});

describe('organization form helpers', () => {
  it.each([
    ['', 'NO'],
    ['   ', 'NO'],
    ['aurora', 'AU'],
    ['padaria aurora atacado', 'PA'],
    ['Z', 'Z'],
  ])('initials of %j are %j', (name, initials) => {
    expect(organizationInitials(name)).toBe(initials);
  });

  it.each([
    [{ size: 5 * 1024 * 1024, type: 'image/png' }, 'ok'],
    [{ size: 5 * 1024 * 1024 + 1, type: 'image/png' }, 'too-large'],
    [{ size: 6_000_000, type: 'application/pdf' }, 'too-large'],
    [{ size: 10, type: 'application/pdf' }, 'not-image'],
    [{ size: 10, type: '' }, 'not-image'],
    [{ size: 10, type: 'image/svg+xml' }, 'ok'],
  ])('logo %j is %s', (file, result) => {
    expect(checkLogoFile(file)).toBe(result);
  });

  it('writes the first profile in its stored key order, keeping the form state abroad', () => {
    const profile = firstOrganizationProfile(
      {
        name: '  Aurora Atacado Sul ',
        country: 'Chile',
        state: 'SP',
        currency: 'CLP · Peso Chileno',
        timezone: 'America/Santiago',
      },
      '/api/v1/storage/files/f-9/download',
    );
    expect(JSON.stringify(profile)).toBe(
      JSON.stringify({
        orgName: 'Aurora Atacado Sul',
        orgShortName: 'Aurora',
        orgDescription: '',
        website: '',
        country: 'Chile',
        state: 'SP',
        city: '',
        streetAddress: '',
        addressComplement: '',
        neighborhood: '',
        zipCode: '',
        currency: 'CLP · Peso Chileno',
        timezone: 'America/Santiago',
        activePaletteId: 'quorvanta',
        orgLogoUrl: '/api/v1/storage/files/f-9/download',
      }),
    );
    expect(
      firstOrganizationProfile(
        { name: 'X', country: 'Brasil', state: 'RJ', currency: '', timezone: '' },
        null,
      ).orgLogoUrl,
    ).toBeNull();
  });
});
