import {
  applySetting,
  defaultGeneral,
  generalEntries,
  resendBody,
  smtpBody,
  smtpFormFrom,
  smtpPort,
} from './settings-values';

describe('applySetting', () => {
  it.each([
    ['a name', { key: 'platform_name', value: { name: 'Aurora' } }, { platformName: 'Aurora' }],
    ['a name that is no text', { key: 'platform_name', value: { name: 5 } }, {}],
    ['an unknown mode', { key: 'registration_mode', value: { mode: 'manual' } }, {}],
    [
      'auto mode',
      { key: 'registration_mode', value: { mode: 'auto' } },
      { registrationMode: 'auto' },
    ],
    ['a language', { key: 'default_language', value: { code: 'es' } }, { defaultLanguage: 'es' }],
    [
      'a badge as text',
      { key: 'system_version', value: { show_badge: 'true', version: '2.0' } },
      { version: '2.0' },
    ],
    [
      'a whole version',
      { key: 'system_version', value: { version: '3.1', environment: 'beta', show_badge: true } },
      { version: '3.1', environment: 'beta', showBadge: true },
    ],
    ['no value', { key: 'platform_name' }, {}],
    ['another key', { key: 'navigation_menu', value: { name: 'x' } }, {}],
  ])('%s', (_name, entry, changed) => {
    expect(applySetting(defaultGeneral, entry)).toEqual({ ...defaultGeneral, ...changed });
  });
});

describe('generalEntries', () => {
  it('builds the four core entries in order, an empty name saved as the default', () => {
    const entries = generalEntries({
      ...defaultGeneral,
      platformName: '   ',
      registrationMode: 'auto',
    });
    expect(entries.map((e) => e.key)).toEqual([
      'platform_name',
      'registration_mode',
      'default_language',
      'system_version',
    ]);
    expect(entries.every((e) => e.module_name === 'core')).toBe(true);
    expect(entries[0].value).toEqual({ name: 'Quorvanta' });
    expect(entries[1].value).toEqual({ mode: 'auto' });
    expect(entries[3].value).toEqual({ version: '1.0.0', environment: 'prod', show_badge: false });
  });
});

describe('e-mail bodies', () => {
  it.each([
    ['', 587],
    ['0', 587],
    ['abc', 587],
    ['-25', 587],
    [' 2525 ', 2525],
  ])('port %j is sent as %i', (text, port) => {
    expect(smtpPort(text)).toBe(port);
  });

  it('trims the SMTP values and leaves an empty password out', () => {
    const form = { host: ' smtp.x ', port: '465', username: ' u ', password: '', from: ' a@b.c ' };
    expect(smtpBody(form, ' Aurora ')).toEqual({
      enabled: true,
      host: 'smtp.x',
      port: 465,
      username: 'u',
      from_email: 'a@b.c',
      from_name: 'Aurora',
      tls_mode: 'starttls',
    });
    expect(smtpBody({ ...form, password: ' p ' }, 'A').password).toBe(' p ');
  });

  it('leaves an empty API key out', () => {
    expect(resendBody(' a@b.c ', '', 'A')).toEqual({ from: 'a@b.c', from_name: 'A' });
    expect(resendBody('a@b.c', 're_1', 'A').api_key).toBe('re_1');
  });

  it('reads the SMTP form without any secret the answer may carry', () => {
    const read = smtpFormFrom({ host: 'h', port: 25, username: 'u', password: 'leak' } as never);
    expect(read).toEqual({ host: 'h', port: '25', username: 'u', from: null });
    expect(smtpFormFrom(null)).toEqual({ host: '', port: '587', username: '', from: null });
  });
});
