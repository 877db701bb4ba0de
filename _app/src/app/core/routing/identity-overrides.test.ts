import { appInfo } from '../session/app-config.service';
import { brandingName, systemVersionPatch } from './identity-overrides';

describe('identity overrides', () => {
  it.each([
    [{ name: 'Quorvanta Cloud' }, 'Quorvanta Cloud'],
    [{ name: '  ' }, null],
    [{ name: 3 }, null],
    ['<html>', null],
    [null, null],
  ])('branding %j gives the name %j', (answer, name) => {
    expect(brandingName(answer)).toBe(name);
  });

  const entry = (value: unknown) => ({
    data: [
      { key: 'other', value: {} },
      { key: 'system_version', value },
    ],
  });
  it.each([
    [
      'a full value',
      entry({ version: '2.4.0', environment: 'prod', show_badge: false }),
      { version: '2.4.0', environment: 'prod', showBadge: false },
    ],
    [
      'empty fields keep the current ones',
      entry({ version: '', show_badge: 'yes' }),
      { version: appInfo.version, environment: appInfo.environment, showBadge: appInfo.showBadge },
    ],
    [
      'a value stored as JSON text',
      entry('{"version":"3.0.0","environment":"dev"}'),
      { version: '3.0.0', environment: 'dev', showBadge: appInfo.showBadge },
    ],
    ['no value', entry(null), null],
    ['no entry', { data: [] }, null],
    ['no list', { data: 'x' }, null],
    ['HTML text', '<!doctype html>', null],
  ])('system version: %s', (_, answer, patch) => {
    expect(systemVersionPatch(answer, appInfo)).toEqual(patch);
  });
});
