import { isObject } from '../shared/settings-normalize';
import { OrganizationModule } from '../shared/settings.models';

export type ModuleRelease = 'inactive' | 'development' | 'beta' | 'production';

export interface ModuleCard {
  id: string;
  title: string;
  description: string;
  icon: string;
  active: boolean;
  release: ModuleRelease;
  availableToOrganization: boolean;
}

const icons: Record<string, string> = {
  customers: '◎',
  products: '▦',
  suppliers: '▣',
  invoices: '⌁',
  sales: '↗',
};

const releases: Record<string, ModuleRelease> = {
  active: 'production',
  beta: 'beta',
  development: 'development',
};

export const releaseTags: Record<ModuleRelease, string> = {
  inactive: 'INDISPONÍVEL',
  development: 'DESENVOLVIMENTO',
  beta: 'BETA',
  production: 'PRODUÇÃO',
};

export const releaseOptions: readonly { value: ModuleRelease; text: string }[] = [
  { value: 'inactive', text: 'Inativo' },
  { value: 'development', text: 'Desenvolvimento' },
  { value: 'beta', text: 'Beta' },
  { value: 'production', text: 'Produção' },
];

const text = (value: unknown) => (typeof value === 'string' ? value : '');

export function moduleCard(raw: OrganizationModule): ModuleCard {
  const key = text(raw.key);
  const release = releases[text(raw.global_status) || text(raw.status)] ?? 'inactive';
  return {
    id: key,
    title: text(raw.name),
    description: text(raw.description),
    icon: icons[key] ?? '◌',
    active: raw.status === 'active',
    release,
    availableToOrganization: release !== 'development',
  };
}

/** The cards of a modules answer; rows without a key are left out. */
export function moduleCards(answer: unknown): ModuleCard[] {
  const data = isObject(answer) && Array.isArray(answer['data']) ? answer['data'] : [];
  return data
    .filter(
      (row): row is OrganizationModule =>
        isObject(row) && typeof row['key'] === 'string' && row['key'] !== '',
    )
    .map(moduleCard);
}

export function visibleModules(cards: readonly ModuleCard[], superAdmin: boolean): ModuleCard[] {
  return superAdmin
    ? [...cards]
    : cards.filter((c) => c.release === 'beta' || c.release === 'production');
}

/** The status a release phase is sent as: production is `active`. */
export function releaseStatus(release: ModuleRelease): string {
  return release === 'production' ? 'active' : release;
}
