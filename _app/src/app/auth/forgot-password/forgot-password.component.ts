import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { NonNullableFormBuilder, Validators } from '@angular/forms';

import { AuthApiService } from '../../core/auth/auth-api.service';
import { AuthFormPage } from '../auth-form-page';
import { authPageImports } from '../page-imports';

@Component({
  selector: 'app-forgot-password',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [...authPageImports],
  template: `
    <app-auth-shell page="forgot-password" [fields]="1">
      <app-page-header
        [eyebrow]="t().ui.eyebrowForgot"
        [title]="t().ui.recoverTitle"
        [accent]="t().ui.account"
        [lead]="t().ui.leadForgot"
      />
      @if (done()) {
        <app-state-card
          class="result"
          tone="success"
          [title]="t().ui.checkEmailTitle"
          [description]="t().ui.checkEmailDesc"
          actionHref="/auth/login"
          [actionLabel]="t().ui.backToLogin"
        />
      } @else {
        <form class="auth-form" [formGroup]="form" (ngSubmit)="submit()" novalidate>
          <app-text-field
            formControlName="email"
            type="email"
            autoComplete="email"
            [label]="t().forgot.email"
            [placeholder]="t().forgot.emailPlaceholder"
            [required]="true"
            [hasIcon]="true"
            [error]="form.controls.email | fieldError: 'email'"
            ><app-icon icon name="mail"
          /></app-text-field>
          <app-form-status tone="error" [message]="errorMsg()" />
          <button
            appAuthSubmit
            [label]="t().forgot.submit"
            [busyLabel]="t().forgot.submitting"
            [busy]="busy()"
            [invalid]="form.invalid"
          ></button>
        </form>
        <div class="auth-links">
          <app-auth-switch [question]="t().ui.rememberPassword" href="/auth/login">{{
            t().ui.backToLogin
          }}</app-auth-switch>
        </div>
      }
    </app-auth-shell>
  `,
  styleUrl: '../auth-page.css',
})
export class ForgotPasswordComponent extends AuthFormPage {
  private readonly api = inject(AuthApiService);

  readonly done = signal(false);

  readonly form = inject(NonNullableFormBuilder).group({
    email: ['', [Validators.required, Validators.email]],
  });

  async submit(): Promise<void> {
    if (!this.canSend(this.form)) return;
    // The answer never tells whether the address has an account: both ends show the same card.
    await this.request(
      this.api.forgotPassword({ email: this.form.getRawValue().email.trim() }),
      () => this.toast.success(this.t().forgot.success),
      () => this.toast.info(this.t().ui.checkEmailDesc),
    );
    this.done.set(true);
  }
}
