import { AuthStore } from '../../core/session/auth-store';
import { OrganizationSummary } from '../../core/session/session-models';

/** Test helper: Ana signed in with these organizations, the first one active. */
export function signInAna(store: AuthStore, organizations: OrganizationSummary[]): void {
  store.setAuthenticated(
    {
      id: 1,
      firstName: 'Ana',
      lastName: 'Lima',
      name: 'Ana Lima',
      email: 'ana@x',
      status: 'active',
      isSuperAdmin: false,
    },
    organizations,
  );
  if (organizations.length) store.setActiveOrganization(0, organizations[0].id);
}
