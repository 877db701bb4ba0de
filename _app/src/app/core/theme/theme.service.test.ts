import { TestBed } from '@angular/core/testing';

import { AuthStore } from '../session/auth-store';
import { announceOrganizationProfile } from '../session/organization-profile';
import { signInForTest } from '../session/session-testing';
import { ThemeService } from './theme.service';

const root = () => document.documentElement.style;
const colours = () =>
  ['--purple', '--deep', '--gold', '--lime'].map((v) => root().getPropertyValue(v));

function start(cached?: string) {
  const store = TestBed.inject(AuthStore);
  signInForTest(store, [{ id: '10', name: 'Org', isOwner: true }]);
  if (cached !== undefined) localStorage.setItem('quorvanta.org_settings.10', cached);
  return TestBed.inject(ThemeService);
}

afterEach(() => {
  localStorage.clear();
  document.documentElement.removeAttribute('style');
  document.documentElement.removeAttribute('data-theme');
});

describe('ThemeService', () => {
  it.each([
    [
      'a known palette',
      '{"activePaletteId":"ocean"}',
      ['#0f172a', '#0f172a', '#0284c7', '#38bdf8'],
    ],
    [
      'an unknown palette falls back to the first',
      '{"activePaletteId":"neon"}',
      ['#4f244e', '#4f244e', '#f0aa1e', '#c6da60'],
    ],
    ['no palette keeps the built-in colours', '{"orgName":"X"}', ['', '', '', '']],
    ['no cached profile', undefined, ['', '', '', '']],
  ])('on start with %s', (_, cached, expected) => {
    start(cached);
    expect(colours()).toEqual(expected);
  });

  it('warns and keeps the built-in colours when the cached profile is unreadable', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    start('{not json');
    expect(warn).toHaveBeenCalledWith('Could not read palette from local storage');
    expect(colours()).toEqual(['', '', '', '']);
    warn.mockRestore();
  });

  it('applies announced palettes and ignores announcements without one', () => {
    start();
    announceOrganizationProfile({ activePaletteId: 'copper' });
    expect(colours()).toEqual(['#7c2d12', '#7c2d12', '#ea580c', '#fbbf24']);
    announceOrganizationProfile({ orgName: 'Outra' });
    expect(colours()).toEqual(['#7c2d12', '#7c2d12', '#ea580c', '#fbbf24']);
  });

  it.each([
    ['dark', 'dark'],
    ['light', 'light'],
    [null, 'light'],
  ])('on start with the stored theme %s, the page is %s (signed out too)', (stored, expected) => {
    if (stored) localStorage.setItem('quorvanta.theme', stored);
    TestBed.inject(ThemeService);
    expect(document.documentElement.dataset['theme']).toBe(expected);
  });
});
