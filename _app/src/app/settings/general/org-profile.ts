import { OrganizationProfile } from '../../core/session/organization-profile';

/** The profile as the form edits it. */
export interface ProfileFields {
  orgName: string;
  orgShortName: string;
  orgDescription: string;
  website: string;
  documentTaxId: string;
  orgLogoUrl: string | null;
  country: string;
  state: string;
  city: string;
  streetAddress: string;
  addressComplement: string;
  neighborhood: string;
  zipCode: string;
  currency: string;
  timezone: string;
  language: string;
  activePaletteId: string;
}

/** The texts a new organization starts with empty, and the logo it starts without. */
const blankFields = {
  orgName: '',
  orgShortName: '',
  orgDescription: '',
  website: '',
  documentTaxId: '',
  orgLogoUrl: null,
  state: '',
  city: '',
  streetAddress: '',
  addressComplement: '',
  neighborhood: '',
  zipCode: '',
} satisfies Partial<ProfileFields>;

export const profileStart: Readonly<ProfileFields> = {
  ...blankFields,
  country: 'Brasil',
  currency: 'BRL',
  timezone: 'America/Sao_Paulo',
  language: 'pt-BR',
  activePaletteId: 'quorvanta',
};

export interface Choice {
  value: string;
  text: string;
}

const stateNames: [string, string][] = [
  ['AC', 'Acre'],
  ['AL', 'Alagoas'],
  ['AP', 'Amapá'],
  ['AM', 'Amazonas'],
  ['BA', 'Bahia'],
  ['CE', 'Ceará'],
  ['DF', 'Distrito Federal'],
  ['ES', 'Espírito Santo'],
  ['GO', 'Goiás'],
  ['MA', 'Maranhão'],
  ['MT', 'Mato Grosso'],
  ['MS', 'Mato Grosso do Sul'],
  ['MG', 'Minas Gerais'],
  ['PA', 'Pará'],
  ['PB', 'Paraíba'],
  ['PR', 'Paraná'],
  ['PE', 'Pernambuco'],
  ['PI', 'Piauí'],
  ['RJ', 'Rio de Janeiro'],
  ['RN', 'Rio Grande do Norte'],
  ['RS', 'Rio Grande do Sul'],
  ['RO', 'Rondônia'],
  ['RR', 'Roraima'],
  ['SC', 'Santa Catarina'],
  ['SP', 'São Paulo'],
  ['SE', 'Sergipe'],
  ['TO', 'Tocantins'],
  ['EX', 'Exterior / Internacional'],
];

/** A list entry that reads as its code, then its name. */
const coded = (value: string, name: string): Choice => ({ value, text: `${value} · ${name}` });

export const brazilStates: readonly (Choice & { name: string })[] = stateNames.map(
  ([value, name]) => ({ ...coded(value, name), name }),
);

export const countries: readonly string[] = [
  'Brasil',
  'Argentina',
  'Chile',
  'Colômbia',
  'Estados Unidos',
  'México',
  'Paraguai',
  'Peru',
  'Portugal',
  'Uruguai',
  'Outro País',
];

const currencyNames: Record<string, string> = {
  BRL: 'Real',
  USD: 'Dólar',
  EUR: 'Euro',
  CLP: 'Peso Chileno',
  ARS: 'Peso Argentino',
  UYU: 'Peso Uruguaio',
};

export const currencies: readonly Choice[] = Object.entries(currencyNames).map(([value, name]) =>
  coded(value, name),
);

/** Zone, its offset and the region it reads as. */
const zones: [string, string, string][] = [
  ['America/Sao_Paulo', 'GMT-3', 'Brasília'],
  ['America/Manaus', 'GMT-4', 'Amazonas'],
  ['America/Belem', 'GMT-3', 'Pará'],
  ['America/Fortaleza', 'GMT-3', 'Nordeste'],
  ['America/Cuiaba', 'GMT-4', 'Centro-Oeste'],
  ['America/Rio_Branco', 'GMT-5', 'Acre'],
  ['America/Noronha', 'GMT-2', 'Fernando de Noronha'],
  ['America/Santiago', 'GMT-4', 'Chile'],
  ['America/Buenos_Aires', 'GMT-3', 'Argentina'],
  ['America/New_York', 'GMT-5', 'EUA Oriental'],
  ['Europe/Lisbon', 'GMT+0', 'Portugal'],
];

export const timeZones: readonly Choice[] = zones.map(([value, offset, region]) => ({
  value,
  text: `${value} (${offset}) · ${region}`,
}));

/** Accents and case do not matter when matching a stored text to a list entry. */
export function comparable(text: string): string {
  return text
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase();
}

export function normalizeCountry(value: string): string {
  const text = value.trim();
  const key = comparable(text);
  return countries.find((c) => comparable(c) === key) ?? text;
}

export function normalizeState(value: string): string {
  const text = value.trim();
  const upper = text.toUpperCase();
  const key = comparable(text);
  return brazilStates.find((s) => s.value === upper || comparable(s.name) === key)?.value ?? text;
}

export function normalizeCurrency(value: string): string {
  const text = value.trim().toUpperCase();
  return (
    currencies.find(
      (c) => c.value === text || c.text.toUpperCase() === text || c.text.startsWith(`${text} ·`),
    )?.value ?? text
  );
}

export function normalizeTimezone(value: string): string {
  const text = value.trim();
  return timeZones.find((z) => z.value === text || z.text.startsWith(`${text} `))?.value ?? text;
}

export function normalizeLanguage(value: string): string {
  const text = value.trim().toLowerCase().replace('_', '-');
  if (text.startsWith('pt')) return 'pt-BR';
  if (text.startsWith('en')) return 'en';
  if (text.startsWith('es')) return 'es';
  return text;
}

type Json = Record<string, unknown>;

const isObject = (value: unknown): value is Json =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function parsed(value: unknown): unknown {
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value);
  } catch {
    return undefined;
  }
}

/** A profile as the server or the cache holds it: JSON text, `{data}`, `{value}` or the object itself. */
export function unwrapProfile(answer: unknown): Json {
  const value = parsed(answer);
  if (!isObject(value)) return {};
  const inner = 'data' in value ? value['data'] : 'value' in value ? value['value'] : value;
  const object = parsed(inner);
  return isObject(object) ? object : {};
}

/** A stored value as text: null reads as empty, a number as its digits; anything else is not a text. */
function textOf(value: unknown): string | undefined {
  if (typeof value === 'string') return value;
  if (value === null) return '';
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return undefined;
}

type TextField = Exclude<keyof ProfileFields, 'orgLogoUrl'>;

interface Rule {
  field: TextField;
  keys: string[];
  /** `set`: only a non-empty value is taken; `present`: an empty one too. */
  when: 'set' | 'present';
  normalize?: (value: string) => string;
}

const rules: readonly Rule[] = [
  { field: 'orgName', keys: ['orgName', 'org_name'], when: 'set' },
  { field: 'orgShortName', keys: ['orgShortName', 'org_short_name'], when: 'set' },
  { field: 'orgDescription', keys: ['orgDescription', 'org_description'], when: 'set' },
  { field: 'website', keys: ['website'], when: 'present' },
  { field: 'country', keys: ['country'], when: 'set', normalize: normalizeCountry },
  { field: 'state', keys: ['state'], when: 'present', normalize: normalizeState },
  { field: 'city', keys: ['city'], when: 'present' },
  { field: 'streetAddress', keys: ['streetAddress', 'street_address'], when: 'set' },
  { field: 'addressComplement', keys: ['addressComplement', 'address_complement'], when: 'set' },
  { field: 'neighborhood', keys: ['neighborhood'], when: 'present' },
  { field: 'zipCode', keys: ['zipCode', 'zip_code'], when: 'set' },
  { field: 'currency', keys: ['currency'], when: 'set', normalize: normalizeCurrency },
  { field: 'timezone', keys: ['timezone'], when: 'set', normalize: normalizeTimezone },
  { field: 'language', keys: ['language'], when: 'set', normalize: normalizeLanguage },
  { field: 'activePaletteId', keys: ['activePaletteId'], when: 'set' },
  { field: 'documentTaxId', keys: ['documentTaxId'], when: 'present' },
];

const logoKeys = ['orgLogoUrl', 'org_logo_url', 'logoUrl', 'logo_url'];

/** The fields with a loaded profile laid over them; keys the profile lacks keep their values. */
export function applyOrgSettings(fields: ProfileFields, profile: unknown): ProfileFields {
  const source: Json = isObject(profile) ? profile : {};
  const next = { ...fields };
  for (const rule of rules) {
    for (const key of rule.keys) {
      const text = textOf(source[key]);
      if (text === undefined || (rule.when === 'set' && text === '')) continue;
      next[rule.field] = rule.normalize ? rule.normalize(text) : text;
      break;
    }
  }
  for (const key of logoKeys) {
    const text = textOf(source[key]);
    if (text === undefined) continue;
    next.orgLogoUrl = text === '' ? null : text;
    break;
  }
  return next;
}

/** A new organization's fields: the texts emptied and the logo gone; country, money, zone, language and palette stay. */
export function clearedFields(fields: ProfileFields): ProfileFields {
  return { ...fields, ...blankFields };
}

const completionItems: [keyof ProfileFields, number][] = [
  ['orgName', 15],
  ['orgShortName', 10],
  ['orgDescription', 10],
  ['country', 15],
  ['state', 10],
  ['city', 10],
  ['streetAddress', 10],
  ['currency', 10],
  ['timezone', 5],
  ['orgLogoUrl', 5],
];

export interface ProfileCompletion {
  percent: number;
  done: number;
  total: number;
}

export function profileCompletion(fields: ProfileFields): ProfileCompletion {
  let percent = 0;
  let done = 0;
  for (const [field, weight] of completionItems) {
    const value = fields[field];
    if (typeof value === 'string' && value.trim() !== '') {
      percent += weight;
      done++;
    }
  }
  return { percent: Math.min(100, Math.round(percent)), done, total: completionItems.length };
}

export function organizationInitials(name: string, shortName = ''): string {
  const text = name.trim() || shortName.trim();
  if (!text) return '—';
  const words = text.split(/\s+/);
  if (words.length >= 2) return (Array.from(words[0])[0] + Array.from(words[1])[0]).toUpperCase();
  return Array.from(text).slice(0, 2).join('').toUpperCase();
}

/** The profile as stored and sent: trimmed texts, keys in this order. */
export function buildProfile(f: ProfileFields): OrganizationProfile {
  return {
    orgName: f.orgName.trim(),
    orgShortName: f.orgShortName.trim(),
    orgDescription: f.orgDescription.trim(),
    website: f.website.trim(),
    country: f.country.trim(),
    state: f.state.trim(),
    city: f.city.trim(),
    streetAddress: f.streetAddress.trim(),
    addressComplement: f.addressComplement.trim(),
    neighborhood: f.neighborhood.trim(),
    zipCode: f.zipCode.trim(),
    currency: f.currency.trim(),
    timezone: f.timezone.trim(),
    language: f.language,
    activePaletteId: f.activePaletteId,
    orgLogoUrl: f.orgLogoUrl,
    documentTaxId: f.documentTaxId.trim(),
  };
}
