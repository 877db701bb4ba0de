import { HttpInterceptorFn } from '@angular/common/http';

import { authInterceptor } from './auth.interceptor';
import { csrfInterceptor } from './csrf.interceptor';
import { desktopBridgeInterceptor } from './desktop-bridge.interceptor';
import { localeInterceptor } from './locale.interceptor';
import { offlineCacheInterceptor } from './offline-cache.interceptor';
import { organizationInterceptor } from './organization.interceptor';

/** The request chain, outermost first; answers come back through it in reverse. */
export const httpInterceptors: HttpInterceptorFn[] = [
  localeInterceptor,
  authInterceptor,
  csrfInterceptor,
  organizationInterceptor,
  offlineCacheInterceptor,
  desktopBridgeInterceptor,
];
