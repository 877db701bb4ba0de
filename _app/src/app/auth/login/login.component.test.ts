import { Component } from '@angular/core';
import { provideHttpClient } from '@angular/common/http';
import {
  HttpTestingController,
  TestRequest,
  provideHttpClientTesting,
} from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';

import { I18nService, resolveDictionary } from '../../core/i18n/i18n.service';
import { AuthTransportService } from '../../core/auth/auth-transport.service';
import { AuthStore } from '../../core/session/auth-store';
import { ToastService } from '../../core/toast/toast.service';
import { savedAccountKey } from '../saved-account/saved-account';
import { LoginComponent } from './login.component';

@Component({ template: '' })
class Landing {}

const pt = resolveDictionary('pt-BR');
const ana = { id: 1, email: 'ana@quorvanta.test', first_name: 'ANA', last_name: 'souza', name: '' };
const orgs = [{ id: 10, name: 'Padaria Aurora', role: 'owner' }];

/** The request to `url`, once the page has made it (after the answers it waits on). */
function requested(http: HttpTestingController, url: string): Promise<TestRequest> {
  return vi.waitFor(() => http.expectOne(url));
}

async function open(url = '/auth/login') {
  TestBed.configureTestingModule({
    providers: [
      provideHttpClient(),
      provideHttpClientTesting(),
      provideRouter([
        { path: 'auth/login', component: LoginComponent },
        { path: '**', component: Landing },
      ]),
    ],
  });
  TestBed.inject(I18nService).setLocale('pt-BR');
  const router = TestBed.inject(Router);
  await router.navigateByUrl(url);
  const fixture = TestBed.createComponent(LoginComponent);
  fixture.detectChanges();
  const http = TestBed.inject(HttpTestingController);
  const el = fixture.nativeElement as HTMLElement;
  const page = fixture.componentInstance;
  return {
    fixture,
    http,
    router,
    el,
    page,
    store: TestBed.inject(AuthStore),
    toasts: () =>
      TestBed.inject(ToastService)
        .toasts()
        .map((t) => `${t.tone}: ${t.message}`),
    status: () => el.querySelector('.form-status')?.textContent?.trim() ?? null,
    fill(email: string | null, password: string, remember = true) {
      page.form.patchValue({ password, remember, ...(email === null ? {} : { email }) });
      fixture.detectChanges();
    },
    submit: () => page.submit(),
  };
}

/** Answers the current user and the organizations; the permissions and modules when asked. */
async function answerSession(http: HttpTestingController, organizations: unknown[] = orgs) {
  (await requested(http, '/api/v1/auth/me')).flush(ana);
  (await requested(http, '/api/v1/organizations')).flush(organizations);
}

beforeEach(() => localStorage.clear());

describe('app-login', () => {
  it.each([
    ['401', 401, { error: 'invalid_credentials' }, pt.login.errors.invalidCredentials],
    ['429', 429, { error: 'too_many' }, pt.login.errors.rateLimited],
    [
      'inactive',
      403,
      { error: 'user_inactive', message: 'user inactive' },
      pt.login.errors.userInactive,
    ],
    ['pending', 403, { error: 'user_pending' }, pt.login.errors.userPending],
    ['a bare code', 500, { error: 'boom_failure' }, pt.login.error],
    ['an HTML page', 502, '<html><body>Bad gateway</body></html>', pt.login.error],
  ])('a %s answer shows its message and keeps the form', async (_name, status, body, message) => {
    const t = await open();
    t.fill('ana@quorvanta.test', 'x'.repeat(10_000));
    const done = t.submit();
    const req = t.http.expectOne('/api/v1/auth/login');
    expect(req.request.body).toEqual({
      email: 'ana@quorvanta.test',
      password: 'x'.repeat(10_000),
      remember: true,
    });
    req.flush(body, { status, statusText: 'x' });
    await done;
    t.fixture.detectChanges();
    expect(t.status()).toBe(message);
    expect(t.toasts()).toEqual([`error: ${message}`]);
    expect(t.page.form.getRawValue().email).toBe('ana@quorvanta.test');
    expect(t.page.busy()).toBe(false);
    expect(t.store.status()).not.toBe('authenticated');
  });

  it('a network failure shows the generic message', async () => {
    const t = await open();
    t.fill('ana@quorvanta.test', 'Senha#2026');
    const done = t.submit();
    t.http.expectOne('/api/v1/auth/login').error(new ProgressEvent('error'), { status: 0 });
    await done;
    expect(t.page.errorMsg()).toBe(pt.login.error);
  });

  it('tokens that cannot be stored end the attempt with the generic error, not a hang', async () => {
    const t = await open();
    const transport = TestBed.inject(AuthTransportService);
    vi.spyOn(transport, 'setTokens').mockRejectedValue(
      new DOMException('full', 'QuotaExceededError'),
    );
    const cleared = vi.spyOn(transport, 'clearTokens');
    t.fill('ana@quorvanta.test', 'Senha#2026');
    const done = t.submit();
    t.http.expectOne('/api/v1/auth/login').flush({ access_token: 'a', refresh_token: 'r' });
    await done;
    t.fixture.detectChanges();
    expect(t.page.busy()).toBe(false);
    expect(t.page.errorMsg()).toBe(pt.login.error);
    expect(cleared).toHaveBeenCalled();
    expect(t.store.status()).not.toBe('authenticated');
    t.http.verify();
  });

  it('signs in: session, first organization, its permissions, remembered account, dashboard', async () => {
    const t = await open();
    t.fill('ana@quorvanta.test', 'Senha#2026');
    const done = t.submit();
    t.http.expectOne('/api/v1/auth/login').flush({ access_token: 'a', refresh_token: 'r' });
    await answerSession(t.http);
    const permissions = await requested(t.http, '/api/v1/auth/permissions');
    (await requested(t.http, '/api/v1/modules/active')).flush([{ code: 'customers' }]);
    permissions.flush(['customers.read']);
    await done;
    await vi.waitFor(() => expect(t.store.permissionsLoaded()).toBe(true));

    expect(t.store.status()).toBe('authenticated');
    expect(t.store.user()?.name).toBe('Ana Souza');
    expect(t.store.activeOrganizationId()).toBe('10');
    expect(t.store.permissions()).toEqual(['customers.read']);
    expect(JSON.parse(localStorage.getItem(savedAccountKey)!)).toEqual({
      name: 'Ana Souza',
      email: 'ana@quorvanta.test',
    });
    expect(t.toasts()).toEqual([`success: ${pt.login.success}`]);
    expect(t.router.url).toBe('/u/0/org/0/dashboard');
    expect(t.page.busy()).toBe(false);
  });

  it('with no organization opens the dashboard with none active and loads no permissions', async () => {
    const t = await open();
    t.fill('ana@quorvanta.test', 'Senha#2026');
    const done = t.submit();
    t.http.expectOne('/api/v1/auth/login').flush({});
    await answerSession(t.http, []);
    await done;
    t.http.expectNone('/api/v1/auth/permissions');
    expect(t.store.activeOrganizationId()).toBeNull();
    expect(t.router.url).toBe('/u/0/org/0/dashboard');
  });

  it('reports an internal error when the user cannot be read after sign-in', async () => {
    const t = await open();
    t.fill('ana@quorvanta.test', 'Senha#2026');
    const done = t.submit();
    t.http.expectOne('/api/v1/auth/login').flush({ access_token: 'a' });
    (await requested(t.http, '/api/v1/auth/me')).flush({}, { status: 500, statusText: 'x' });
    await done;
    expect(t.page.errorMsg()).toBe(pt.login.errors.internal);
    expect(t.router.url).toBe('/auth/login');
  });

  it.each([
    ['/u/0/org/1/customers', '/u/0/org/1/customers'],
    ['//evil.example', '/u/0/org/0/dashboard'],
    ['https://evil.example', '/u/0/org/0/dashboard'],
    ['u/0/org/1/customers', '/u/0/org/0/dashboard'],
  ])('redirect %j lands on %s', async (redirect, landing) => {
    const t = await open(`/auth/login?redirect=${encodeURIComponent(redirect)}`);
    t.fill('ana@quorvanta.test', 'Senha#2026');
    const done = t.submit();
    t.http.expectOne('/api/v1/auth/login').flush({});
    await answerSession(t.http);
    await done;
    expect(t.router.url).toBe(landing);
  });

  it('does not send an invalid form and marks it touched', async () => {
    const t = await open();
    t.fill('ana @quorvanta.test', '   ');
    await t.submit();
    t.http.expectNone('/api/v1/auth/login');
    t.fixture.detectChanges();
    expect(t.el.querySelector('app-text-field .error')?.textContent?.trim()).toBeTruthy();
    expect(t.el.querySelector<HTMLButtonElement>('button[type=submit]')!.disabled).toBe(true);
  });

  it('puts the cursor into the e-mail field as it opens, unless another control has it', async () => {
    const t = await open();
    await t.fixture.whenStable();
    expect(document.activeElement).toBe(t.el.querySelector('input[type=email]'));

    TestBed.resetTestingModule();
    const other = document.body.appendChild(document.createElement('button'));
    other.focus();
    const again = await open();
    await again.fixture.whenStable();
    expect(document.activeElement).toBe(other);
    other.remove();
  });

  describe('with a remembered account', () => {
    beforeEach(() => {
      localStorage.setItem(
        savedAccountKey,
        JSON.stringify({ name: 'Ana Souza', email: 'ana@quorvanta.test' }),
      );
      localStorage.setItem('quorvanta.user_avatar.current', 'data:image/png;base64,AA==');
    });

    it('greets by first name, shows the card and sends the remembered e-mail', async () => {
      const t = await open();
      expect(t.el.querySelector('h1')?.textContent).toContain(`${pt.ui.savedGreeting}, Ana`);
      expect(t.el.querySelector('app-text-field')).toBeNull();
      expect(t.el.querySelector('.saved-account img')?.getAttribute('alt')).toBe(
        `${pt.ui.photoOf} Ana Souza`,
      );
      t.fill('other@quorvanta.test', 'Senha#2026', false);
      const done = t.submit();
      const req = t.http.expectOne('/api/v1/auth/login');
      expect(req.request.body.email).toBe('ana@quorvanta.test');
      req.flush({});
      await answerSession(t.http, []);
      await done;
      // `remember` unchecked: the account is forgotten.
      expect(localStorage.getItem(savedAccountKey)).toBeNull();
    });

    it('puts the cursor into the password field as it opens', async () => {
      const t = await open();
      await t.fixture.whenStable();
      expect(document.activeElement).toBe(t.el.querySelector('app-password-field input'));
    });

    it.each(['.forget', '.switch-account'])(
      '%s forgets the account and empties the form',
      async (button) => {
        const t = await open();
        t.fill(null, 'typed');
        t.page.errorMsg.set('old');
        t.el.querySelector<HTMLButtonElement>(button)!.click();
        t.fixture.detectChanges();
        expect(localStorage.getItem(savedAccountKey)).toBeNull();
        expect(t.page.form.getRawValue()).toEqual({ email: '', password: '', remember: true });
        expect(t.page.form.touched || t.page.form.dirty).toBe(false);
        expect(t.status()).toBeNull();
        expect(t.el.querySelector('app-text-field input')).not.toBeNull();
        expect(document.body.dataset['fields']).toBe('2');
      },
    );
  });
});
