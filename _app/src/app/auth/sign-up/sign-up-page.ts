import { Directive, inject, signal, type Signal } from '@angular/core';
import { FormControl, FormGroup, NonNullableFormBuilder, Validators } from '@angular/forms';

import { AuthApiService } from '../../core/auth/auth-api.service';
import { capitalizedNameValidator } from '../../core/auth/session-user';
import { AuthFormPage } from '../auth-form-page';
import { signUpBody } from '../sign-up-body';

/** What a sign-up page says; the form and the request behind it are the same. */
export interface SignUpCopy {
  eyebrow: string;
  title: string;
  accent: string;
  lead: string;
  doneTitle: string;
  doneDescription: string;
  doneAction: string;
  submit: string;
  submitting: string;
  success: string;
}

export interface SignUpControls {
  firstName: FormControl<string>;
  lastName: FormControl<string>;
  email: FormControl<string>;
  phone?: FormControl<string>;
  password: FormControl<string>;
  terms?: FormControl<boolean>;
}

/** The sign-up form; `contact` adds the optional phone and the required terms agreement. */
export function signUpForm(contact: boolean): FormGroup<SignUpControls> {
  const fb = inject(NonNullableFormBuilder);
  const name = [Validators.required, Validators.minLength(2), capitalizedNameValidator()];
  return new FormGroup<SignUpControls>({
    firstName: fb.control('', name),
    lastName: fb.control('', name),
    email: fb.control('', [Validators.required, Validators.email]),
    ...(contact && { phone: fb.control('') }),
    password: fb.control('', [Validators.required, Validators.minLength(8)]),
    ...(contact && { terms: fb.control(false, Validators.requiredTrue) }),
  });
}

/** A page that opens an account: its own frame and texts around the shared sign-up form. */
@Directive()
export abstract class SignUpPage extends AuthFormPage {
  private readonly api = inject(AuthApiService);

  protected abstract readonly page: string;
  protected abstract readonly fields: number;
  protected abstract readonly copy: Signal<SignUpCopy>;
  abstract readonly form: FormGroup<SignUpControls>;

  readonly done = signal(false);

  async submit(): Promise<void> {
    if (!this.canSend(this.form)) return;
    await this.request(this.api.register(signUpBody(this.form.getRawValue())), () => {
      this.done.set(true);
      this.toast.success(this.copy().success);
    });
  }
}
