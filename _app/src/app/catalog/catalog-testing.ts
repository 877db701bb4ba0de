// Test set-up shared by the catalog screens' component tests.
import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Provider } from '@angular/core';
import { Routes, provideRouter } from '@angular/router';
import { AuthStore } from '../core/session/auth-store';
import { signInForTest, testUser } from '../core/session/session-testing';

/** A member of one organization with these permissions, on these routes; answers the HTTP controller. */
export function signInToCatalog(
  permissions: string[],
  routes: Routes = [],
  providers: Provider[] = [],
): HttpTestingController {
  TestBed.configureTestingModule({
    providers: [
      provideHttpClient(),
      provideHttpClientTesting(),
      provideRouter(routes),
      ...providers,
    ],
  });
  signInForTest(
    TestBed.inject(AuthStore),
    [{ id: '10', name: 'Org', role: 'member', isOwner: false }],
    { user: testUser({ language: 'pt-BR' }), permissions },
  );
  return TestBed.inject(HttpTestingController);
}
