import { Injectable, inject } from '@angular/core';
import { Router } from '@angular/router';

import { AuthStore } from '../core/session/auth-store';
import { linkBase } from '../core/routing/workspace-url';

/** What the signed-in user may do with suppliers, and where the supplier screens live. */
@Injectable({ providedIn: 'root' })
export class SupplierAccess {
  private readonly auth = inject(AuthStore);
  private readonly router = inject(Router);

  allowed(code: string): boolean {
    return this.auth.can(code);
  }

  base(): string {
    return linkBase(
      this.router.url,
      this.auth.activeUserIndex(),
      this.auth.activeOrganizationIndex(),
    );
  }
}
