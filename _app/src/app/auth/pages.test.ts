import { Component, Type } from '@angular/core';
import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';

import { I18nService, resolveDictionary } from '../core/i18n/i18n.service';
import { AppConfigService } from '../core/session/app-config.service';
import { ToastService } from '../core/toast/toast.service';
import { AcceptInviteComponent } from './accept-invite/accept-invite.component';
import { ForgotPasswordComponent } from './forgot-password/forgot-password.component';
import { PrivacyComponent } from './legal/privacy.component';
import { TermsComponent } from './legal/terms.component';
import { RegisterComponent } from './register/register.component';
import { ResetPasswordComponent } from './reset-password/reset-password.component';
import { signUpBody } from './sign-up-body';
import { VerifyEmailComponent } from './verify-email/verify-email.component';
import { WaitlistComponent } from './waitlist/waitlist.component';

@Component({ template: '' })
class Elsewhere {}

const pt = resolveDictionary('pt-BR');

async function open<T>(component: Type<T>, url: string) {
  TestBed.configureTestingModule({
    providers: [
      provideHttpClient(),
      provideHttpClientTesting(),
      provideRouter([
        { path: 'page', component },
        { path: '**', component: Elsewhere },
      ]),
    ],
  });
  TestBed.inject(I18nService).setLocale('pt-BR');
  const router = TestBed.inject(Router);
  await router.navigateByUrl(url);
  const fixture = TestBed.createComponent(component);
  fixture.detectChanges();
  await fixture.whenStable();
  const el = fixture.nativeElement as HTMLElement;
  const typeInto = (selector: string, text: string) => {
    const input = el.querySelector<HTMLInputElement>(selector)!;
    input.value = text;
    input.dispatchEvent(new Event('input'));
    input.dispatchEvent(new Event('blur'));
    fixture.detectChanges();
  };
  return {
    fixture,
    el,
    page: fixture.componentInstance,
    router,
    http: TestBed.inject(HttpTestingController),
    typeInto,
    text: (selector: string) => el.querySelector(selector)?.textContent?.trim() ?? null,
    toasts: () =>
      TestBed.inject(ToastService)
        .toasts()
        .map((t) => `${t.tone}: ${t.message}`),
    submitButton: () => el.querySelector<HTMLButtonElement>('button[type=submit]'),
    async submit() {
      el.querySelector('form')!.dispatchEvent(new Event('submit'));
      await fixture.whenStable();
    },
    /** Renders until `check` passes: an answer reaches the page on a later turn. */
    until: <T>(check: () => T) =>
      vi.waitFor(() => {
        fixture.detectChanges();
        return check();
      }),
  };
}

describe('app-auth-shell', () => {
  it('sets the page attributes while shown, switches the language and hides a disabled badge', async () => {
    const t = await open(ResetPasswordComponent, '/page?token=abc');
    expect(document.body.dataset['authPage']).toBe('reset-password');
    expect(document.body.dataset['fields']).toBe('2');
    expect(t.el.querySelector('.auth-brand')?.getAttribute('aria-label')).toBe('QUORVANTA');
    expect(t.el.querySelector('.auth-brand__badge')).not.toBeNull();

    const group = t.el.querySelector('.locale-switcher')!;
    expect(group.getAttribute('aria-label')).toBe('Português (Brasil)');
    const buttons = [...group.querySelectorAll('button')];
    expect(
      buttons.map((b) => [b.textContent?.trim(), b.lang, b.getAttribute('aria-pressed')]),
    ).toEqual([
      ['PT', 'pt-BR', 'true'],
      ['EN', 'en', 'false'],
      ['ES', 'es', 'false'],
    ]);
    buttons[1].click();
    t.fixture.detectChanges();
    expect(t.text('h1')).toContain(resolveDictionary('en').ui.resetTitle);
    expect(group.getAttribute('aria-label')).toBe('English');

    TestBed.inject(AppConfigService).updateConfig({ showBadge: false });
    t.fixture.detectChanges();
    expect(t.el.querySelector('.auth-brand__badge')).toBeNull();

    t.fixture.destroy();
    expect(document.body.dataset['authPage']).toBeUndefined();
    expect(document.body.dataset['fields']).toBeUndefined();
  });
});

describe('sign-up', () => {
  it.each([
    [
      'names title-cased and trimmed, no phone',
      {
        firstName: ' ana maria ',
        lastName: 'DE souza',
        email: ' ana@x.io ',
        password: ' p w ',
        phone: '',
      },
      { first_name: 'Ana Maria', last_name: 'De Souza', email: 'ana@x.io', password: ' p w ' },
    ],
    [
      'with a phone',
      {
        firstName: 'Ana',
        lastName: 'Souza',
        email: 'a@x.io',
        password: 'p',
        phone: ' +55 (11) 98765-4321 ',
      },
      {
        first_name: 'Ana',
        last_name: 'Souza',
        email: 'a@x.io',
        password: 'p',
        phone: '+55 (11) 98765-4321',
      },
    ],
  ])('body: %s', (_name, fields, body) => {
    expect(signUpBody(fields)).toEqual(body);
  });

  async function filled() {
    const t = await open(RegisterComponent, '/page');
    const fields = t.el.querySelectorAll<HTMLInputElement>('app-text-field input');
    t.typeInto('app-text-field:nth-of-type(1) input', 'ana');
    fields[1].value = 'souza';
    fields[1].dispatchEvent(new Event('input'));
    t.typeInto('app-text-field[formcontrolname=email] input', 'ana.nova@quorvanta.test');
    t.typeInto('app-password-field input', 'Senha#2026');
    t.el.querySelector<HTMLInputElement>('app-checkbox input')!.click();
    t.fixture.detectChanges();
    return t;
  }

  it('sends the form and replaces it with the check-your-e-mail card', async () => {
    const t = await filled();
    expect(t.submitButton()!.disabled).toBe(false);
    await t.submit();
    const req = t.http.expectOne('/api/v1/auth/register');
    expect(req.request.body).toEqual({
      first_name: 'Ana',
      last_name: 'Souza',
      email: 'ana.nova@quorvanta.test',
      password: 'Senha#2026',
    });
    req.flush({ message: 'verification_sent' }, { status: 201, statusText: 'Created' });
    await t.until(() => expect(t.el.querySelector('form')).toBeNull());
    expect(t.text('app-state-card h2')).toBe(pt.ui.checkEmailTitle);
    expect(t.toasts()).toEqual([`success: ${pt.register.success}`]);
  });

  it('an existing account shows its message and keeps the form', async () => {
    const t = await filled();
    await t.submit();
    t.http
      .expectOne('/api/v1/auth/register')
      .flush(
        { error: 'user_exists', message: 'user already exists' },
        { status: 409, statusText: 'Conflict' },
      );
    await t.until(() => expect(t.text('.form-status')).toBe(pt.register.userExists));
    expect(t.el.querySelector<HTMLInputElement>('app-password-field input')!.value).toBe(
      'Senha#2026',
    );
  });

  it('keeps the button disabled until the terms are accepted', async () => {
    const t = await filled();
    t.el.querySelector<HTMLInputElement>('app-checkbox input')!.click();
    t.fixture.detectChanges();
    expect(t.submitButton()!.disabled).toBe(true);
    expect(t.text('.box-error')).toBe(TestBed.inject(I18nService).validation().acceptTerms);
  });

  it('the waitlist asks for no phone or terms and sends the same body', async () => {
    const t = await open(WaitlistComponent, '/page');
    expect(document.body.dataset['authPage']).toBe('waitlist');
    expect(document.body.dataset['fields']).toBe('4');
    expect(t.el.querySelector('app-phone-field, app-checkbox, .box-error')).toBeNull();
    const names = t.el.querySelectorAll<HTMLInputElement>('app-text-field input');
    for (const [input, text] of [
      [names[0], 'ana'],
      [names[1], 'souza'],
    ] as const) {
      input.value = text;
      input.dispatchEvent(new Event('input'));
    }
    t.typeInto('app-text-field[formcontrolname=email] input', ' ana@quorvanta.test ');
    t.typeInto('app-password-field input', 'Senha#2026');
    expect(t.submitButton()!.disabled).toBe(false);
    expect(t.text('button[type=submit]')).toBe(pt.waitlist.submit);
    await t.submit();
    const req = t.http.expectOne('/api/v1/auth/register');
    expect(req.request.body).toEqual({
      first_name: 'Ana',
      last_name: 'Souza',
      email: 'ana@quorvanta.test',
      password: 'Senha#2026',
    });
    req.flush({ message: 'verification_sent' }, { status: 201, statusText: 'Created' });
    await t.until(() => expect(t.el.querySelector('form')).toBeNull());
    expect(t.text('app-state-card h2')).toBe(pt.waitlist.submittedTitle);
    expect(t.toasts()).toEqual([`success: ${pt.waitlist.success}`]);
  });
});

describe('password recovery', () => {
  it.each([
    ['success', 200, `success: ${pt.forgot.success}`],
    ['failure', 500, `info: ${pt.ui.checkEmailDesc}`],
  ])('on %s shows the same card', async (_name, status, toast) => {
    const t = await open(ForgotPasswordComponent, '/page');
    t.typeInto('input', ' nobody@quorvanta.test ');
    await t.submit();
    const req = t.http.expectOne('/api/v1/auth/forgot-password');
    expect(req.request.body).toEqual({ email: 'nobody@quorvanta.test' });
    req.flush({}, { status, statusText: 'x' });
    await t.until(() => expect(t.text('app-state-card h2')).toBe(pt.ui.checkEmailTitle));
    expect(t.text('app-state-card p')).toBe(pt.ui.checkEmailDesc);
    expect(t.toasts()).toEqual([toast]);
  });
});

describe('password reset', () => {
  it('without a token shows the invalid-link card and no form; the token follows the URL', async () => {
    const t = await open(ResetPasswordComponent, '/page');
    expect(t.el.querySelector('form')).toBeNull();
    expect(t.text('app-state-card h2')).toBe(pt.ui.invalidLinkTitle);
    expect(t.el.querySelector('app-state-card a')?.getAttribute('href')).toBe(
      '/auth/forgot-password',
    );
    await t.router.navigateByUrl('/page?token=t1');
    t.fixture.detectChanges();
    expect(t.el.querySelector('form')).not.toBeNull();
  });

  it('reports a mismatch on submit, then sends token and password', async () => {
    const t = await open(ResetPasswordComponent, '/page?token=t1');
    const [first, second] = t.el.querySelectorAll<HTMLInputElement>('app-password-field input');
    for (const [input, text] of [
      [first, 'Nova#Senha1'],
      [second, 'Outra#Senha'],
    ] as const) {
      input.value = text;
      input.dispatchEvent(new Event('input'));
    }
    t.fixture.detectChanges();
    expect(t.submitButton()!.disabled).toBe(false);
    await t.submit();
    t.http.expectNone('/api/v1/auth/reset-password');
    expect(t.text('.form-status')).toBe(
      TestBed.inject(I18nService).validation().passwordsDoNotMatch,
    );

    second.value = 'Nova#Senha1';
    second.dispatchEvent(new Event('input'));
    await t.submit();
    const req = t.http.expectOne('/api/v1/auth/reset-password');
    expect(req.request.body).toEqual({ token: 't1', password: 'Nova#Senha1' });
    req.flush({ error: 'invalid_token' }, { status: 400, statusText: 'Bad Request' });
    await t.until(() => expect(t.text('.form-status')).toBe(pt.login.errors.invalidRequest));
    expect(first.value).toBe('Nova#Senha1');
  });
});

describe('invitation', () => {
  it('without a token shows the invalid-invitation card', async () => {
    const t = await open(AcceptInviteComponent, '/page');
    expect(t.el.querySelector('form')).toBeNull();
    expect(t.text('app-state-card h2')).toBe(pt.ui.inviteTitle);
  });

  it('shows a mismatch under the confirmation and keeps the button disabled; then activates', async () => {
    const t = await open(AcceptInviteComponent, '/page?token=convite');
    t.typeInto('app-password-field:nth-of-type(1) input', 'Senha#2026');
    const confirm = t.el.querySelectorAll<HTMLInputElement>('app-password-field input')[1];
    confirm.value = 'Senha#2027';
    confirm.dispatchEvent(new Event('input'));
    t.fixture.detectChanges();
    const lines = t.el.querySelectorAll('app-password-field .error');
    expect(lines[1].textContent?.trim()).toBe(
      TestBed.inject(I18nService).validation().passwordsDoNotMatch,
    );
    expect(t.submitButton()!.disabled).toBe(true);

    confirm.value = 'Senha#2026';
    confirm.dispatchEvent(new Event('input'));
    t.fixture.detectChanges();
    expect(t.submitButton()!.disabled).toBe(false);
    await t.submit();
    const req = t.http.expectOne('/api/v1/invitations/accept');
    expect(req.request.body).toEqual({ token: 'convite', password: 'Senha#2026' });
    req.flush({});
    await t.until(() => expect(t.router.url).toBe('/auth/login'));
    expect(t.toasts()).toEqual([`success: ${pt.ui.inviteSuccess}`]);
  });
});

describe('a page request', () => {
  it.each([
    [
      'reset',
      ResetPasswordComponent,
      '/page?token=t1',
      '/api/v1/auth/reset-password',
      pt.ui.saving,
    ],
    [
      'invitation',
      AcceptInviteComponent,
      '/page?token=convite',
      '/api/v1/invitations/accept',
      pt.ui.activating,
    ],
  ] as const)(
    '%s: busy and sent once while it runs; after a failure usable again, the next send clears the message',
    async (_name, component, url, endpoint, busyLabel) => {
      const t = await open<unknown>(component, url);
      for (const input of t.el.querySelectorAll<HTMLInputElement>('app-password-field input')) {
        input.value = 'Senha#2026';
        input.dispatchEvent(new Event('input'));
      }
      await t.submit();
      await t.until(() => expect(t.text('button[type=submit]')).toBe(busyLabel));
      expect(t.submitButton()!.disabled).toBe(true);
      await t.submit();
      t.http
        .expectOne(endpoint)
        .flush({ error: 'internal' }, { status: 500, statusText: 'Server Error' });
      await t.until(() => expect(t.text('.form-status')).toBe(pt.login.error));
      expect(t.toasts()).toEqual([`error: ${pt.login.error}`]);
      expect(t.submitButton()!.disabled).toBe(false);

      await t.submit();
      await t.until(() => expect(t.text('.form-status')).toBeNull());
      t.http.expectOne(endpoint);
    },
  );
});

describe('e-mail verification', () => {
  it('without a token fails at once', async () => {
    const t = await open(VerifyEmailComponent, '/page');
    expect(t.text('app-state-card h2')).toBe(pt.ui.verifyNotOk);
    expect(t.text('app-state-card p')).toBe(pt.ui.verifyNoToken);
    expect(t.toasts()).toEqual([`error: ${pt.ui.verifyNoToken}`]);
  });

  it.each([
    ['accepted', 200, pt.ui.verifyAllGood, pt.ui.verifyOk, pt.ui.verifyTitleOk],
    ['refused', 400, pt.ui.verifyNotOk, pt.ui.verifyExpired, pt.ui.verifyTitleFail],
  ])('a token the server %s', async (_name, status, title, message, heading) => {
    const t = await open(VerifyEmailComponent, '/page?token=v1');
    expect(t.text('.lead')).toBe(pt.ui.leadVerify);
    const req = t.http.expectOne('/api/v1/auth/verify-email');
    expect(req.request.body).toEqual({ token: 'v1' });
    req.flush({}, { status, statusText: 'x' });
    await t.until(() => expect(t.text('app-state-card h2')).toBe(title));
    expect(t.text('app-state-card p')).toBe(message);
    expect(t.text('h1')).toContain(heading);
  });
});

describe('legal pages', () => {
  it.each([
    ['terms', TermsComponent, pt.legal.terms, '/privacy'],
    ['privacy', PrivacyComponent, pt.legal.privacy, '/terms'],
  ])(
    '%s lists the sections and links the other page',
    async (_name, component, sections, other) => {
      const t = await open(component as Type<unknown>, '/page');
      const headings = [...t.el.querySelectorAll('.legal h2')].map((h) => h.textContent);
      expect(headings).toEqual(sections.map((s) => s.heading));
      const links = [...t.el.querySelectorAll('.auth-links a')].map((a) => a.getAttribute('href'));
      expect(links).toEqual([other, '/auth/login']);
    },
  );
});
