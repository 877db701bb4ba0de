import {
  announceOrganizationProfile,
  onOrganizationUpdated,
  organizationProfileKey,
  readOrganizationProfile,
  writeOrganizationProfile,
  type OrganizationProfile,
} from './organization-profile';

describe('organization profile cache', () => {
  beforeEach(() => localStorage.clear());

  it('round-trips a profile under quorvanta.org_settings.<id>', () => {
    const profile: OrganizationProfile = {
      orgName: 'Acme',
      activePaletteId: 'ocean',
      orgLogoUrl: null,
    };
    expect(writeOrganizationProfile(7, profile)).toBe(true);
    expect(localStorage.getItem('quorvanta.org_settings.7')).toBe(JSON.stringify(profile));
    expect(readOrganizationProfile('7')).toEqual(profile);
    expect(organizationProfileKey('abc')).toBe('quorvanta.org_settings.abc');
  });

  it.each(['{not json', 'null', '42', '"text"', '[1,2]', ''])('ignores a stored %j', (stored) => {
    localStorage.setItem('quorvanta.org_settings.1', stored);
    expect(readOrganizationProfile('1')).toBeNull();
  });

  it('survives storage that throws', () => {
    const broken = {
      getItem: () => {
        throw new Error('denied');
      },
      setItem: () => {
        throw new Error('full');
      },
    } as unknown as Storage;
    expect(readOrganizationProfile('1', broken)).toBeNull();
    expect(writeOrganizationProfile('1', {}, broken)).toBe(false);
    expect(writeOrganizationProfile('1', {}, null)).toBe(false);
  });

  it('announces profiles to listeners until they unsubscribe, skipping events without one', () => {
    const seen: OrganizationProfile[] = [];
    const stop = onOrganizationUpdated((p) => seen.push(p));
    announceOrganizationProfile({ orgName: 'A' });
    window.dispatchEvent(new CustomEvent('quorvanta:organization-updated', { detail: 'junk' }));
    window.dispatchEvent(new CustomEvent('quorvanta:organization-updated'));
    stop();
    announceOrganizationProfile({ orgName: 'B' });
    expect(seen).toEqual([{ orgName: 'A' }]);
  });
});
