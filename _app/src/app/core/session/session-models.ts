/** The signed-in user as the page keeps it (built from the API record by `toSessionUser`). */
export interface SessionUser {
  id: string | number;
  firstName: string;
  lastName: string;
  name: string;
  email: string;
  status: string;
  isSuperAdmin: boolean;
  language?: string;
  avatarUrl?: string;
}

/** One organization (workspace) of the account. `id` is always text. */
export interface OrganizationSummary {
  id: string;
  name: string;
  role?: string;
  logoUrl?: string;
  isOwner: boolean;
}

/** The user record of `/api/v1/auth/me`, as the server sends it. */
export interface AuthUser {
  id?: string | number;
  first_name?: string | null;
  last_name?: string | null;
  name?: string | null;
  email?: string | null;
  status?: string | null;
  is_super_admin?: boolean | null;
  language?: string | null;
  avatar_url?: string | null;
  avatarUrl?: string | null;
  photo_url?: string | null;
  photoUrl?: string | null;
}

/** An element of `/api/v1/organizations`. */
export interface UserOrganization {
  id?: string | number;
  name?: string;
  role?: string | null;
  logo_url?: string | null;
  logoUrl?: string | null;
  is_owner?: boolean;
  isOwner?: boolean;
}

/** Tokens of a sign-in or of a desktop refresh, in either spelling. */
export interface AuthTokens {
  access_token?: string;
  accessToken?: string;
  refresh_token?: string;
  refreshToken?: string;
}

/** An entry of `/api/v1/modules/active`, kept as the API answered it. */
export type ActiveModule = unknown;
