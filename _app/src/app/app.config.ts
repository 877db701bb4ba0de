import { provideHttpClient, withInterceptors } from '@angular/common/http';
import { ApplicationConfig, inject, provideAppInitializer } from '@angular/core';
import { RouteReuseStrategy, provideRouter } from '@angular/router';

import { appRoutes } from './app.routes';
import { AuthApiService } from './core/auth/auth-api.service';
import { AuthTransportService } from './core/auth/auth-transport.service';
import { reportFailedDownloads } from './core/http/download-failures';
import { httpInterceptors } from './core/http/http-interceptors';
import { ScreenReuseStrategy } from './core/routing/screen-reuse.strategy';
import { sessionRestoreInitializer } from './core/routing/session-restore.initializer';
import { AuthStore } from './core/session/auth-store';

/** The router, the HTTP client with its chain, and the session restore that runs before the first route. */
export const appProviders: ApplicationConfig['providers'] = [
  provideRouter(appRoutes),
  { provide: RouteReuseStrategy, useClass: ScreenReuseStrategy },
  provideHttpClient(withInterceptors(httpInterceptors)),
  provideAppInitializer(() => {
    // Without a stored token inside the host the answer is known: the sign-in page need not
    // wait for the servers to say so.
    if (!inject(AuthTransportService).mayHoldSession())
      return inject(AuthStore).setUnauthenticated();
    return sessionRestoreInitializer(inject(AuthApiService), inject(AuthStore));
  }),
  provideAppInitializer(() => reportFailedDownloads()),
];

export const appConfig: ApplicationConfig = { providers: appProviders };
