import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';

import { AuthStore } from '../../session/auth-store';

export const authGuard: CanActivateFn = () =>
  inject(AuthStore).status() === 'authenticated' || inject(Router).parseUrl('/auth/login');
