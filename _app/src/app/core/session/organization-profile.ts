import { pageStorage } from '../storage/page-storage';

/** The organization's identity as cached on this device (camelCase, stored as JSON text). */
export interface OrganizationProfile {
  orgName?: string;
  orgShortName?: string;
  orgDescription?: string;
  website?: string;
  country?: string;
  state?: string;
  city?: string;
  streetAddress?: string;
  addressComplement?: string;
  neighborhood?: string;
  zipCode?: string;
  currency?: string;
  timezone?: string;
  language?: string;
  activePaletteId?: string;
  /** A logo kept in the organization's files reads `/api/v1/storage/files/<id>/download`. */
  orgLogoUrl?: string | null;
  documentTaxId?: string;
}

export const organizationProfileKeyPrefix = 'quorvanta.org_settings.';
export const organizationUpdatedEvent = 'quorvanta:organization-updated';
/** Asks the frame to open the new-organization dialog; any screen may send it. */
export const openCreateOrganizationEvent = 'quorvanta:open-create-organization';

export function organizationProfileKey(organizationId: string | number): string {
  return organizationProfileKeyPrefix + String(organizationId);
}

function isProfile(value: unknown): value is OrganizationProfile {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The cached profile, or null when there is none or it is not a readable JSON object. */
export function readOrganizationProfile(
  organizationId: string | number,
  storage: Storage | null = pageStorage(),
): OrganizationProfile | null {
  try {
    const text = storage?.getItem(organizationProfileKey(organizationId));
    if (!text) return null;
    const value: unknown = JSON.parse(text);
    return isProfile(value) ? value : null;
  } catch {
    return null;
  }
}

/** Caches the profile; false when storage refused it (full, blocked or missing). */
export function writeOrganizationProfile(
  organizationId: string | number,
  profile: OrganizationProfile,
  storage: Storage | null = pageStorage(),
): boolean {
  if (!storage) return false;
  try {
    storage.setItem(organizationProfileKey(organizationId), JSON.stringify(profile));
    return true;
  } catch {
    return false;
  }
}

/** Tells every listener of the page that an organization has a new profile. */
export function announceOrganizationProfile(profile: OrganizationProfile): void {
  if (typeof window === 'undefined') return;
  window.dispatchEvent(new CustomEvent(organizationUpdatedEvent, { detail: profile }));
}

/** Listens for announced profiles; events without a profile object are ignored. Returns the unsubscribe. */
export function onOrganizationUpdated(
  listener: (profile: OrganizationProfile) => void,
): () => void {
  if (typeof window === 'undefined') return () => undefined;
  const handler = (event: Event) => {
    const detail: unknown = (event as CustomEvent).detail;
    if (isProfile(detail)) listener(detail);
  };
  window.addEventListener(organizationUpdatedEvent, handler);
  return () => window.removeEventListener(organizationUpdatedEvent, handler);
}
