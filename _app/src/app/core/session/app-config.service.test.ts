import { TestBed } from '@angular/core/testing';

import {
  AppConfigService,
  appInfo,
  badgeOf,
  showBadgeOf,
  type AppInfo,
} from './app-config.service';

const info = (extra: Partial<AppInfo>): AppInfo => ({
  name: 'Q',
  version: '1',
  environment: 'beta',
  ...extra,
});

describe('identity badge', () => {
  it.each<[Partial<AppInfo>, string]>([
    [{ environment: 'dev', badgeLabel: '  ' }, 'DEV'],
    [{ environment: 'homolog' }, 'HOMOLOG'],
    [{ environment: 'beta' }, 'BETA'],
    [{ environment: 'prod' }, 'PROD'],
    [{ environment: 'staging' }, 'STAGING'],
    [{ environment: 'prod', badgeLabel: 'Piloto' }, 'Piloto'],
  ])('%j reads %s', (fields, badge) => {
    expect(badgeOf(info(fields))).toBe(badge);
  });

  it.each<[Partial<AppInfo>, boolean]>([
    [{ environment: 'prod' }, false],
    [{ environment: 'dev' }, true],
    [{ environment: 'prod', showBadge: true }, true],
    [{ environment: 'beta', showBadge: false }, false],
  ])('%j shows the badge: %s', (fields, shown) => {
    expect(showBadgeOf(info(fields))).toBe(shown);
  });
});

describe('AppConfigService', () => {
  beforeEach(() => TestBed.resetTestingModule());

  it('starts from the built-in identity', () => {
    const config = TestBed.inject(AppConfigService);
    expect([
      config.name(),
      config.version(),
      config.environment(),
      config.badge(),
      config.showBadge(),
    ]).toEqual([appInfo.name, '1.0.0-beta', 'beta', 'BETA', true]);
  });

  it('updateConfig merges only the given fields', () => {
    const config = TestBed.inject(AppConfigService);
    config.updateConfig({ name: 'Acme' });
    expect(config.name()).toBe('Acme');
    expect(config.version()).toBe('1.0.0-beta');
    expect(config.badge()).toBe('BETA');
  });

  it('a new environment without its own label makes the badge follow it', () => {
    const config = TestBed.inject(AppConfigService);
    config.updateConfig({ environment: 'prod' });
    expect(config.badge()).toBe('PROD');
    config.updateConfig({ environment: 'dev', badgeLabel: 'LAB' });
    expect(config.badge()).toBe('LAB');
  });
});
