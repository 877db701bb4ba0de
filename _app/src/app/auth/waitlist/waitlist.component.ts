import { ChangeDetectionStrategy, Component, computed } from '@angular/core';

import { authPageImports } from '../page-imports';
import { SignUpPage, signUpForm } from '../sign-up/sign-up-page';

@Component({
  selector: 'app-waitlist',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [...authPageImports],
  templateUrl: '../sign-up/sign-up-page.html',
  styleUrl: '../auth-page.css',
})
export class WaitlistComponent extends SignUpPage {
  protected readonly page = 'waitlist';
  protected readonly fields = 4;
  readonly form = signUpForm(false);
  protected readonly copy = computed(() => {
    const { waitlist } = this.t();
    return {
      eyebrow: waitlist.eyebrow,
      title: waitlist.title,
      accent: waitlist.titleAccent,
      lead: waitlist.description,
      doneTitle: waitlist.submittedTitle,
      doneDescription: waitlist.submittedDescription,
      doneAction: waitlist.backToLogin,
      submit: waitlist.submit,
      submitting: waitlist.submitting,
      success: waitlist.success,
    };
  });
}
