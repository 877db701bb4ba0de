import type { AuthStore } from './auth-store';
import type { OrganizationSummary, SessionUser } from './session-models';

/** Test helper: a signed-in person; a test names only the fields it looks at. */
export function testUser(fields: Partial<SessionUser> = {}): SessionUser {
  return {
    id: 1,
    firstName: 'Ana',
    lastName: 'Souza',
    name: 'Ana Souza',
    email: 'ana@quorvanta.test',
    status: 'active',
    isSuperAdmin: false,
    ...fields,
  };
}

/**
 * Test helper: signs the user in (Ana by default) with these organizations, the first one
 * active, and with these permissions loaded when given.
 */
export function signInForTest(
  store: AuthStore,
  organizations: OrganizationSummary[] = [],
  options: { user?: SessionUser; permissions?: string[] } = {},
): void {
  store.setAuthenticated(options.user ?? testUser(), organizations);
  if (organizations.length) store.setActiveOrganization(0, organizations[0].id);
  if (options.permissions) store.setPermissionsAndModules(options.permissions, []);
}
