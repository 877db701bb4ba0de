/** One catalogue permission, normalised. `name` is the code, such as `customers.read`. */
export interface Permission {
  id: number | string;
  name: string;
  slug: string;
  description: string;
  resource: string;
  action: string;
}

/** One role of the organization, normalised. */
export interface Role {
  id: number;
  name: string;
  slug: string;
  description: string;
  is_system: boolean;
  permissions: Permission[];
  permissions_count: number;
}

/** What a role write sends; `description` is left out when empty. */
export interface RoleWriteBody {
  name: string;
  description?: string;
  permission_ids: (number | string)[];
}

/** The organization's eight switches, read and written whole. */
export interface OrganizationControls {
  require_2fa: boolean;
  quarterly_review: boolean;
  audit_retention: boolean;
  privacy_policy: boolean;
  offline_sync: boolean;
  smart_download: boolean;
  opportunity_signals: boolean;
  weekly_digest: boolean;
}

export type ControlKey = keyof OrganizationControls;

export const defaultControls: Readonly<OrganizationControls> = {
  require_2fa: true,
  quarterly_review: false,
  audit_retention: true,
  privacy_policy: true,
  offline_sync: true,
  smart_download: true,
  opportunity_signals: true,
  weekly_digest: false,
};

/** A module as the organization's module list sends it. */
export interface OrganizationModule {
  key: string;
  name?: string;
  description?: string;
  status?: string;
  global_status?: string;
}
