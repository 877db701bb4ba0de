import { HttpInterceptorFn } from '@angular/common/http';
import { inject } from '@angular/core';

import { AuthStore } from '../session/auth-store';
import { isOwnApiUrl } from './api-url';

export const organizationHeader = 'X-Organization-ID';

/** The organization a request acts for: the active one, else the first of the session. */
export function sessionOrganizationId(store: AuthStore): string | null {
  const id =
    store.activeOrganizationId() ?? store.activeOrganization()?.id ?? store.organizations()[0]?.id;
  return id === null || id === undefined || id === '' ? null : String(id);
}

/** API requests name the session's organization, unless the caller already named one. */
export const organizationInterceptor: HttpInterceptorFn = (req, next) => {
  if (!isOwnApiUrl(req.url) || req.headers.has(organizationHeader)) return next(req);
  const id = sessionOrganizationId(inject(AuthStore));
  return next(id ? req.clone({ setHeaders: { [organizationHeader]: id } }) : req);
};
