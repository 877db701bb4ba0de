// Test set-up shared by the supplier screens' component tests.
import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { Provider } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, provideRouter } from '@angular/router';
import { AuthStore } from '../core/session/auth-store';
import { signInForTest, testUser } from '../core/session/session-testing';
import { SuppliersComponent } from './suppliers.component';

export const SUPPLIER_LIST = '/api/v1/suppliers';

/** Signs in the owner of one organization, on a route given by `route`, and answers the HTTP controller. */
export function signInToSuppliers(
  route: Provider,
  options: { permissions?: string[]; isSuperAdmin?: boolean } = {},
): HttpTestingController {
  TestBed.configureTestingModule({
    providers: [provideHttpClient(), provideHttpClientTesting(), provideRouter([]), route],
  });
  signInForTest(
    TestBed.inject(AuthStore),
    [{ id: '10', name: 'Padaria', role: 'owner', isOwner: true }],
    {
      user: testUser({ email: 'ana@x.test', isSuperAdmin: options.isSuperAdmin ?? false }),
      permissions: options.permissions,
    },
  );
  return TestBed.inject(HttpTestingController);
}

/** The list page with these permissions; `settle` draws it once its pending work is done. */
export function openSupplierList(permissions: string[]) {
  const http = signInToSuppliers(
    {
      provide: ActivatedRoute,
      useValue: {
        snapshot: { paramMap: convertToParamMap({}) },
        url: { subscribe: () => ({ unsubscribe: () => undefined }) },
      },
    },
    { permissions },
  );
  const fixture = TestBed.createComponent(SuppliersComponent);
  const el = fixture.nativeElement as HTMLElement;
  const settle = async () => {
    fixture.detectChanges();
    await fixture.whenStable();
    fixture.detectChanges();
  };
  const lists = () => http.match((r) => r.url === SUPPLIER_LIST && r.method === 'GET');
  return { fixture, el, http, settle, lists };
}
