import { ChangeDetectionStrategy, Component, computed } from '@angular/core';

import { authPageImports } from '../page-imports';
import { SignUpPage, signUpForm } from '../sign-up/sign-up-page';

@Component({
  selector: 'app-register',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [...authPageImports],
  templateUrl: '../sign-up/sign-up-page.html',
  styleUrl: '../auth-page.css',
})
export class RegisterComponent extends SignUpPage {
  protected readonly page = 'register';
  protected readonly fields = 5;
  readonly form = signUpForm(true);
  protected readonly copy = computed(() => {
    const { ui, register } = this.t();
    return {
      eyebrow: ui.eyebrowRegister,
      title: ui.titleRegister,
      accent: ui.account,
      lead: ui.leadRegister,
      doneTitle: ui.checkEmailTitle,
      doneDescription: ui.registerDoneDesc,
      doneAction: ui.backToLogin,
      submit: ui.submitRegister,
      submitting: register.submitting,
      success: register.success,
    };
  });
}
