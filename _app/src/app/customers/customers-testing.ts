// Test set-up shared by the customer screens' component tests.
import { provideHttpClient } from '@angular/common/http';
import {
  HttpTestingController,
  TestRequest,
  provideHttpClientTesting,
} from '@angular/common/http/testing';
import { Component, Provider } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { AuthStore } from '../core/session/auth-store';
import { signInForTest, testUser } from '../core/session/session-testing';
import { ToastService } from '../core/toast/toast.service';

@Component({ template: '' })
class BlankPage {}

export function setupCustomers(permissions: readonly string[], providers: Provider[] = []) {
  TestBed.configureTestingModule({
    providers: [
      provideHttpClient(),
      provideHttpClientTesting(),
      provideRouter([{ path: '**', component: BlankPage }]),
      ...providers,
    ],
  });
  signInForTest(
    TestBed.inject(AuthStore),
    [{ id: '10', name: 'Org', role: 'owner', isOwner: true }],
    {
      user: testUser({ language: 'pt-BR' }),
      permissions: [...permissions],
    },
  );
  const http = TestBed.inject(HttpTestingController);
  const toasts = () =>
    TestBed.inject(ToastService)
      .toasts()
      .map((t) => `${t.tone}: ${t.message}`);
  /** Answers every open request the test does not look at (lists as empty pages). */
  const settle = (skip: (r: TestRequest) => boolean = () => false) => {
    for (const req of http.match(() => true)) {
      if (req.cancelled || skip(req)) continue;
      req.flush(
        req.request.url.includes('/settings/')
          ? { data: [] }
          : { data: [], pagination: { total: 0, total_pages: 1 } },
      );
    }
  };
  return { http, toasts, settle };
}
