import { WritableSignal, inject } from '@angular/core';
import { Observable } from 'rxjs';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { ToastService } from '../../core/toast/toast.service';

export interface WriteOutcome {
  success: string;
  /** The API's own message, else this text; or the message made from the error. */
  failure: string | ((error: unknown) => string);
  /** After a success, with busy cleared: close the dialog, load the list again. */
  done: () => void;
}

/**
 * Sends the console's writes. `busy` is set while one runs (the dialog's buttons and
 * ways out wait); a failure is a toast and leaves the dialog open with what was typed.
 * Call in an injection context.
 */
export function consoleWriter() {
  const toast = inject(ToastService);
  return (busy: WritableSignal<boolean>, request: Observable<unknown>, outcome: WriteOutcome) => {
    busy.set(true);
    request.subscribe({
      next: () => {
        busy.set(false);
        outcome.done();
        toast.success(outcome.success);
      },
      error: (error: unknown) => {
        busy.set(false);
        const { failure } = outcome;
        toast.error(typeof failure === 'string' ? apiErrorText(error, failure) : failure(error));
      },
    });
  };
}
