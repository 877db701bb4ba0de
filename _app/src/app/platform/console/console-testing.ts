import { provideHttpClient } from '@angular/common/http';
import {
  HttpTestingController,
  TestRequest,
  provideHttpClientTesting,
} from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, provideRouter } from '@angular/router';
import { BehaviorSubject } from 'rxjs';
import { ToastService } from '../../core/toast/toast.service';
import { PlatformSettingsComponent } from '../platform-settings.component';

/** Test helper: the console opened on a tab, with the HTTP testing backend and spied toasts. */
export async function openConsole(tab: string, options: { online?: boolean } = {}) {
  const toasts = { success: vi.fn(), error: vi.fn(), warning: vi.fn(), info: vi.fn() };
  TestBed.configureTestingModule({
    providers: [
      provideHttpClient(),
      provideHttpClientTesting(),
      provideRouter([]),
      { provide: ToastService, useValue: toasts },
      { provide: ActivatedRoute, useValue: { data: new BehaviorSubject({ tab, scope: 'owner' }) } },
    ],
  });
  const online = options.online ?? true;
  vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
  const http = TestBed.inject(HttpTestingController);
  const fixture = TestBed.createComponent(PlatformSettingsComponent);
  fixture.detectChanges();
  await fixture.whenStable();
  const el = fixture.nativeElement as HTMLElement;
  const render = async () => {
    fixture.detectChanges();
    await fixture.whenStable();
  };
  /** Pending requests whose line starts with the text. */
  const pending = (start: string): TestRequest[] =>
    http.match((req) => `${req.method} ${req.urlWithParams}`.startsWith(start));
  /** Answers the start-up reads with the given settings and empty e-mail values. */
  const answerStartup = (data: unknown[] = []) => {
    pending('GET /api/v1/settings/platform?module=core').forEach((r) => r.flush({ data }));
    pending('GET /api/v1/settings/platform/mail-transport').forEach((r) =>
      r.flush({ transport: 'smtp', resend_available: true }),
    );
    pending('GET /api/v1/settings/platform/smtp').forEach((r) => r.flush({}));
    pending('GET /api/v1/settings/platform/resend').forEach((r) => r.flush({}));
  };
  const button = (text: string) =>
    [...el.querySelectorAll('button')].find(
      (b) => b.textContent?.trim() === text,
    ) as HTMLButtonElement;
  return { fixture, http, toasts, el, render, pending, answerStartup, button };
}
