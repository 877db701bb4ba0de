import { Injectable, inject } from '@angular/core';
import { Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';

import { AuthStore } from '../session/auth-store';
import { AuthApiService } from './auth-api.service';
import { AuthTransportService } from './auth-transport.service';

export interface SignInRedirect {
  path: '/auth/login';
  queryParams: { redirect: string };
}

/**
 * Where a forced sign-out sends the user: the sign-in page, remembering the page they were on.
 * From a sign-in page or the root there is nothing to come back to, so it stays put (null).
 */
export function forcedSignOutTarget(currentUrl: string): SignInRedirect | null {
  if (currentUrl === '/' || currentUrl.startsWith('/auth/')) return null;
  return { path: '/auth/login', queryParams: { redirect: currentUrl } };
}

/** Ends the session: by the user's choice, or forced after the session could not be renewed. */
@Injectable({ providedIn: 'root' })
export class SignOutService {
  private readonly router = inject(Router);
  private readonly store = inject(AuthStore);
  private readonly transport = inject(AuthTransportService);
  private readonly api = inject(AuthApiService);

  /** After a failed refresh: back to sign-in with `redirect`, session anonymous, tokens removed. */
  async forceSignOut(): Promise<void> {
    const target = forcedSignOutTarget(this.router.url);
    if (target) void this.router.navigate([target.path], { queryParams: target.queryParams });
    this.store.setUnauthenticated();
    // In a browser only the session's mark goes: requests sent before are not repeated.
    await this.transport.clearTokens();
  }

  /** The user's sign-out: the local session ends whatever the server answers. */
  async signOut(): Promise<void> {
    try {
      await firstValueFrom(this.api.logout());
    } catch {
      // The server's answer does not matter: the local session ends anyway.
    }
    try {
      await this.transport.clearTokens();
    } catch {
      // Storage that cannot be written must not keep the user signed in.
    }
    this.store.setUnauthenticated();
    await this.router.navigateByUrl('/auth/login');
  }
}
