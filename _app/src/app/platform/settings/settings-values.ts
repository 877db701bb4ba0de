import {
  ResendSettingsBody,
  SettingEntry,
  SmtpSettings,
  SmtpSettingsBody,
} from '../platform.models';

export type RegistrationMode = 'approval' | 'auto';
export type Environment = 'dev' | 'homolog' | 'beta' | 'prod';

/** The values of the general panel. */
export interface GeneralValues {
  platformName: string;
  registrationMode: RegistrationMode;
  defaultLanguage: string;
  version: string;
  environment: string;
  showBadge: boolean;
}

export const defaultGeneral: GeneralValues = {
  platformName: 'Quorvanta',
  registrationMode: 'approval',
  defaultLanguage: 'pt-BR',
  version: '1.0.0',
  environment: 'prod',
  showBadge: false,
};

function objectOf(value: unknown): Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : {};
}

const text = (v: unknown, current: string) => (typeof v === 'string' ? v : current);

/** One loaded setting applied to the general values; members of the wrong type are skipped. */
export function applySetting(values: GeneralValues, entry: Partial<SettingEntry>): GeneralValues {
  const v = objectOf(entry?.value);
  switch (entry?.key) {
    case 'platform_name':
      return { ...values, platformName: text(v['name'], values.platformName) };
    case 'registration_mode':
      return v['mode'] === 'auto' || v['mode'] === 'approval'
        ? { ...values, registrationMode: v['mode'] }
        : values;
    case 'default_language':
      return { ...values, defaultLanguage: text(v['code'], values.defaultLanguage) };
    case 'system_version':
      return {
        ...values,
        version: text(v['version'], values.version),
        environment: text(v['environment'], values.environment),
        showBadge: typeof v['show_badge'] === 'boolean' ? v['show_badge'] : values.showBadge,
      };
    default:
      return values;
  }
}

/** The four `core` entries the general panel saves, in order. */
export function generalEntries(values: GeneralValues): SettingEntry[] {
  const core = (key: string, value: Record<string, unknown>): SettingEntry => ({
    key,
    value,
    module_name: 'core',
  });
  return [
    core('platform_name', { name: values.platformName.trim() || 'Quorvanta' }),
    core('registration_mode', { mode: values.registrationMode }),
    core('default_language', { code: values.defaultLanguage }),
    core('system_version', {
      version: values.version,
      environment: values.environment,
      show_badge: values.showBadge,
    }),
  ];
}

/** The port as a number: 587 when empty, zero or not a whole positive number. */
export function smtpPort(textValue: string): number {
  const port = Number(String(textValue ?? '').trim());
  return Number.isInteger(port) && port > 0 ? port : 587;
}

export interface SmtpForm {
  host: string;
  port: string;
  username: string;
  password: string;
  from: string;
}

/** The SMTP PUT body; an empty password is left out so the stored one is kept. */
export function smtpBody(form: SmtpForm, platformName: string): SmtpSettingsBody {
  const body: SmtpSettingsBody = {
    enabled: true,
    host: form.host.trim(),
    port: smtpPort(form.port),
    username: form.username.trim(),
    from_email: form.from.trim(),
    from_name: platformName.trim(),
    tls_mode: 'starttls',
  };
  if (form.password !== '') body.password = form.password;
  return body;
}

/** The e-mail API PUT body; an empty key is left out so the stored one is kept. */
export function resendBody(from: string, apiKey: string, platformName: string): ResendSettingsBody {
  const body: ResendSettingsBody = { from: from.trim(), from_name: platformName.trim() };
  if (apiKey !== '') body.api_key = apiKey;
  return body;
}

/** The SMTP form as the server shows it; a secret in the answer is never taken. */
export function smtpFormFrom(
  settings: SmtpSettings | null | undefined,
): Omit<SmtpForm, 'password' | 'from'> & { from: string | null } {
  const s = objectOf(settings);
  return {
    host: typeof s['host'] === 'string' ? s['host'] : '',
    port: typeof s['port'] === 'number' ? String(s['port']) : '587',
    username: typeof s['username'] === 'string' ? s['username'] : '',
    from: typeof s['from_email'] === 'string' && s['from_email'] !== '' ? s['from_email'] : null,
  };
}
