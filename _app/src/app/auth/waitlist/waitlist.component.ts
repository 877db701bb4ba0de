import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { NonNullableFormBuilder, Validators } from '@angular/forms';
import { firstValueFrom } from 'rxjs';

import { AuthApiService } from '../../core/auth/auth-api.service';
import { capitalizedNameValidator } from '../../core/auth/session-user';
import { I18nService } from '../../core/i18n/i18n.service';
import { ToastService } from '../../core/toast/toast.service';
import { authPageImports } from '../page-imports';
import { signUpBody } from '../sign-up-body';

@Component({
  selector: 'app-waitlist',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [...authPageImports],
  templateUrl: './waitlist.component.html',
  styleUrl: '../auth-page.css',
})
export class WaitlistComponent {
  private readonly api = inject(AuthApiService);
  private readonly toast = inject(ToastService);
  private readonly i18n = inject(I18nService);
  protected readonly t = this.i18n.dict;

  readonly isLoading = signal(false);
  readonly errorMsg = signal<string | null>(null);
  readonly done = signal(false);

  private readonly name = [
    Validators.required,
    Validators.minLength(2),
    capitalizedNameValidator(),
  ];
  readonly form = inject(NonNullableFormBuilder).group({
    firstName: ['', this.name],
    lastName: ['', this.name],
    email: ['', [Validators.required, Validators.email]],
    password: ['', [Validators.required, Validators.minLength(8)]],
  });

  async submit(): Promise<void> {
    if (this.isLoading()) return;
    if (this.form.invalid) {
      this.form.markAllAsTouched();
      return;
    }
    this.errorMsg.set(null);
    this.isLoading.set(true);
    try {
      await firstValueFrom(this.api.register(signUpBody(this.form.getRawValue())));
      this.done.set(true);
      this.toast.success(this.t().waitlist.success);
    } catch (error) {
      const message = this.i18n.translateApiError(error);
      this.errorMsg.set(message);
      this.toast.error(message);
    } finally {
      this.isLoading.set(false);
    }
  }
}
