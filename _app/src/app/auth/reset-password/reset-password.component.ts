import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { NonNullableFormBuilder, Validators } from '@angular/forms';
import { ActivatedRoute } from '@angular/router';

import { AuthApiService } from '../../core/auth/auth-api.service';
import { AuthFormPage } from '../auth-form-page';
import { authPageImports } from '../page-imports';

@Component({
  selector: 'app-reset-password',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [...authPageImports],
  template: `
    <app-auth-shell page="reset-password" [fields]="2">
      <app-page-header
        [eyebrow]="t().ui.eyebrowReset"
        [title]="t().ui.resetTitle"
        [accent]="t().ui.password"
        [lead]="t().ui.leadReset"
      />
      @if (!token()) {
        <app-state-card
          class="result"
          tone="error"
          [title]="t().ui.invalidLinkTitle"
          [description]="t().ui.invalidLinkDesc"
          actionHref="/auth/forgot-password"
          [actionLabel]="t().ui.requestNewLink"
        />
      } @else if (done()) {
        <app-state-card
          class="result"
          tone="success"
          [title]="t().reset.success"
          [description]="t().ui.resetDoneDesc"
          actionHref="/auth/login"
          [actionLabel]="t().ui.signIn"
        />
      } @else {
        <form class="auth-form" [formGroup]="form" (ngSubmit)="submit()" novalidate>
          <app-password-field
            formControlName="password"
            autoComplete="new-password"
            [label]="t().reset.password"
            [placeholder]="t().reset.passwordPlaceholder"
            [minLength]="8"
            [required]="true"
            [error]="form.controls.password | fieldError: 'password'"
          />
          <app-password-field
            formControlName="confirm"
            autoComplete="new-password"
            [label]="t().reset.confirmPassword"
            [placeholder]="t().reset.confirmPasswordPlaceholder"
            [minLength]="8"
            [required]="true"
            [error]="form.controls.confirm | fieldError: 'confirm'"
          />
          <app-form-status tone="error" [message]="errorMsg()" />
          <button
            appAuthSubmit
            [label]="t().ui.saveSubmit"
            [busyLabel]="t().ui.saving"
            [busy]="busy()"
            [invalid]="form.invalid"
          ></button>
        </form>
      }
    </app-auth-shell>
  `,
  styleUrl: '../auth-page.css',
})
export class ResetPasswordComponent extends AuthFormPage {
  private readonly api = inject(AuthApiService);

  readonly token = signal<string | null>(null);
  readonly done = signal(false);

  private readonly password = ['', [Validators.required, Validators.minLength(8)]] as const;
  readonly form = inject(NonNullableFormBuilder).group({
    password: [...this.password],
    confirm: [...this.password],
  });

  constructor() {
    super();
    inject(ActivatedRoute)
      .queryParamMap.pipe(takeUntilDestroyed())
      .subscribe((params) => this.token.set(params.get('token') || null));
  }

  async submit(): Promise<void> {
    if (!this.canSend(this.form)) return;
    const { password, confirm } = this.form.getRawValue();
    const token = this.token();
    if (password !== confirm) return this.fail(this.i18n.validation().passwordsDoNotMatch);
    if (!token) return this.fail(this.t().ui.invalidLinkDesc);
    await this.request(this.api.resetPassword({ token, password }), () => {
      this.done.set(true);
      this.toast.success(this.t().reset.success);
    });
  }
}
