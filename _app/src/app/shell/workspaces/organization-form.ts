import { InjectionToken } from '@angular/core';

import { OrganizationProfile } from '../../core/session/organization-profile';
import { themePalettes } from '../../core/theme/theme-palettes';

export const countryOptions = [
  'Brasil',
  'Portugal',
  'Chile',
  'Argentina',
  'Uruguai',
  'Colômbia',
  'México',
  'Estados Unidos',
] as const;

export const brazilianStates = [
  'AC',
  'AL',
  'AP',
  'AM',
  'BA',
  'CE',
  'DF',
  'ES',
  'GO',
  'MA',
  'MT',
  'MS',
  'MG',
  'PA',
  'PB',
  'PR',
  'PE',
  'PI',
  'RJ',
  'RN',
  'RS',
  'RO',
  'RR',
  'SC',
  'SP',
  'SE',
  'TO',
] as const;

export const currencyOptions = [
  'BRL · Real',
  'USD · Dólar Americano',
  'EUR · Euro',
  'CLP · Peso Chileno',
  'ARS · Peso Argentino',
] as const;

export const timezoneOptions: readonly { value: string; label: string }[] = [
  { value: 'America/Sao_Paulo', label: 'America/Sao_Paulo (GMT-3) · Brasília' },
  { value: 'America/Manaus', label: 'America/Manaus (GMT-4) · Amazonas' },
  { value: 'America/Belem', label: 'America/Belem (GMT-3) · Pará' },
  { value: 'America/Fortaleza', label: 'America/Fortaleza (GMT-3) · Nordeste' },
  { value: 'America/Cuiaba', label: 'America/Cuiaba (GMT-4) · Centro-Oeste' },
  { value: 'America/Rio_Branco', label: 'America/Rio_Branco (GMT-5) · Acre' },
  { value: 'America/Santiago', label: 'America/Santiago (GMT-4) · Chile' },
  { value: 'America/Buenos_Aires', label: 'America/Buenos_Aires (GMT-3) · Argentina' },
  { value: 'America/New_York', label: 'America/New_York (GMT-5) · EUA Oriental' },
  { value: 'Europe/Lisbon', label: 'Europe/Lisbon (GMT+0) · Portugal' },
];

export const organizationFormDefaults = {
  country: 'Brasil',
  state: 'SP',
  currency: 'BRL · Real',
  timezone: 'America/Sao_Paulo',
} as const;

export const maxLogoBytes = 5 * 1024 * 1024;
export const logoAccept = 'image/png, image/jpeg, image/svg+xml, image/webp';

/** Host of the web application, shown before the slug field. */
export const WEB_APP_HOST = new InjectionToken<string>('WEB_APP_HOST', {
  providedIn: 'root',
  factory: () => 'app.quorvanta.com',
});

/** URL-safe identifier: unaccented, lower case, runs of anything else as one hyphen. */
export function slugify(text: string): string {
  return text
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .trim()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
}

/** Initials of the dialog's logo preview. */
export function organizationInitials(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return 'NO';
  if (words.length > 1) return (words[0][0] + words[1][0]).toUpperCase();
  return words[0].slice(0, 2).toUpperCase();
}

export type LogoCheck = 'ok' | 'too-large' | 'not-image';

export function checkLogoFile(file: Pick<File, 'size' | 'type'>): LogoCheck {
  if (file.size > maxLogoBytes) return 'too-large';
  if (!String(file.type ?? '').startsWith('image/')) return 'not-image';
  return 'ok';
}

export interface OrganizationFormValues {
  name: string;
  country: string;
  state: string;
  currency: string;
  timezone: string;
}

/** The profile stored for a just-created organization; key order is the stored order. */
export function firstOrganizationProfile(
  form: OrganizationFormValues,
  logoUrl: string | null,
): OrganizationProfile {
  const name = form.name.trim();
  return {
    orgName: name,
    orgShortName: name.split(/\s/)[0] ?? '',
    orgDescription: '',
    website: '',
    country: form.country,
    state: form.state,
    city: '',
    streetAddress: '',
    addressComplement: '',
    neighborhood: '',
    zipCode: '',
    currency: form.currency,
    timezone: form.timezone,
    activePaletteId: themePalettes[0]?.id ?? 'quorvanta',
    orgLogoUrl: logoUrl,
  };
}
