import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import {
  NonNullableFormBuilder,
  Validators,
  type AbstractControl,
  type ValidationErrors,
} from '@angular/forms';
import { ActivatedRoute, Router } from '@angular/router';

import { AuthApiService } from '../../core/auth/auth-api.service';
import { AuthFormPage } from '../auth-form-page';
import { authPageImports } from '../page-imports';

/** `passwordsMismatch` on the group when both passwords are filled and differ. */
export function passwordsMatch(group: AbstractControl): ValidationErrors | null {
  const password: unknown = group.get('password')?.value;
  const confirm: unknown = group.get('confirm')?.value;
  return password && confirm && password !== confirm ? { passwordsMismatch: true } : null;
}

@Component({
  selector: 'app-accept-invite',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [...authPageImports],
  template: `
    <app-auth-shell page="invite" [fields]="2">
      <app-page-header
        [eyebrow]="t().ui.eyebrowInvite"
        [title]="t().ui.activateTitle"
        [accent]="t().ui.account"
        [lead]="t().ui.leadInvite"
      />
      @if (!token) {
        <app-state-card
          class="result"
          tone="error"
          [title]="t().ui.inviteTitle"
          [description]="t().ui.inviteInvalid"
          actionHref="/auth/login"
          [actionLabel]="t().ui.backToLogin"
        />
      } @else {
        <form class="auth-form" [formGroup]="form" (ngSubmit)="submit()" novalidate>
          <app-password-field
            formControlName="password"
            autoComplete="new-password"
            placeholder="••••••••"
            [label]="t().ui.password"
            [minLength]="8"
            [required]="true"
            [help]="t().ui.passwordHelp"
            [error]="form.controls.password | fieldError: 'password'"
          />
          <app-password-field
            formControlName="confirm"
            autoComplete="new-password"
            placeholder="••••••••"
            [label]="t().ui.confirmPassword"
            [minLength]="8"
            [required]="true"
            [error]="form | fieldError: 'confirm'"
          />
          <app-form-status tone="error" [message]="errorMsg()" />
          <button
            appAuthSubmit
            [label]="t().ui.activateSubmit"
            [busyLabel]="t().ui.activating"
            [busy]="busy()"
            [invalid]="form.invalid"
          ></button>
        </form>
        <div class="auth-links">
          <a routerLink="/auth/login">{{ t().ui.backToLogin }}</a>
        </div>
      }
    </app-auth-shell>
  `,
  styleUrl: '../auth-page.css',
})
export class AcceptInviteComponent extends AuthFormPage {
  private readonly api = inject(AuthApiService);
  private readonly router = inject(Router);

  readonly token = inject(ActivatedRoute).snapshot.queryParamMap.get('token') || null;

  private readonly password = ['', [Validators.required, Validators.minLength(8)]] as const;
  readonly form = inject(NonNullableFormBuilder).group(
    { password: [...this.password], confirm: [...this.password] },
    { validators: passwordsMatch },
  );

  async submit(): Promise<void> {
    if (!this.canSend(this.form)) return;
    if (!this.token) {
      this.errorMsg.set(this.t().ui.inviteInvalid);
      return;
    }
    const call = this.api.acceptInvitation({
      token: this.token,
      password: this.form.getRawValue().password,
    });
    await this.request(call, () => {
      this.toast.success(this.t().ui.inviteSuccess);
      return this.router.navigateByUrl('/auth/login');
    });
  }
}
