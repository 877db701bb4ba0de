import { Directive, inject, signal } from '@angular/core';
import type { AbstractControl } from '@angular/forms';
import { firstValueFrom, type Observable } from 'rxjs';

import { I18nService } from '../core/i18n/i18n.service';
import { ToastService } from '../core/toast/toast.service';

/** The sending state every sign-in form page keeps: busy while its request runs, and its error. */
@Directive()
export abstract class AuthFormPage {
  protected readonly toast = inject(ToastService);
  protected readonly i18n = inject(I18nService);
  protected readonly t = this.i18n.dict;

  readonly busy = signal(false);
  readonly errorMsg = signal<string | null>(null);

  /** Whether a send may start: never a second one, and an invalid form shows its errors instead. */
  protected canSend(form: AbstractControl): boolean {
    if (this.busy()) return false;
    if (form.invalid) {
      form.markAllAsTouched();
      return false;
    }
    return true;
  }

  /**
   * Runs the page's one request: busy meanwhile, the last error cleared first. A failure, of the
   * request or of what follows it, shows through `failed` (by default beside the form and as a toast).
   */
  protected async request<T>(
    call: Observable<T>,
    succeeded: (answer: T) => unknown,
    failed: (error: unknown) => void = (error) => this.fail(this.i18n.translateApiError(error)),
  ): Promise<void> {
    this.errorMsg.set(null);
    this.busy.set(true);
    try {
      await succeeded(await firstValueFrom(call));
    } catch (error) {
      failed(error);
    } finally {
      this.busy.set(false);
    }
  }

  /** A failure shows beside the form and as a toast. */
  protected fail(message: string): void {
    this.errorMsg.set(message);
    this.toast.error(message);
  }
}
