import { WritableSignal, inject } from '@angular/core';
import { Observable } from 'rxjs';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { ToastService } from '../../core/toast/toast.service';
import { ConsoleStore } from './console.store';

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

/**
 * `online(message)`: whether a write may go now; offline it says `message` (how to get
 * it sent) and is false. Call in an injection context.
 */
export function consoleOnline() {
  const state = inject(ConsoleStore);
  const toast = inject(ToastService);
  return (offlineMessage: string): boolean => {
    if (state.online()) return true;
    toast.error(offlineMessage);
    return false;
  };
}

/** The usual end of a write: its dialog closes and the list loads again, on `page` if given. */
export function closeThenLoad(
  dialog: WritableSignal<unknown>,
  list: { load(page?: number): void },
  page?: number,
): () => void {
  return () => {
    dialog.set(null);
    list.load(page);
  };
}

/** What the input or select of an event holds. */
export function typedValue(event: Event): string {
  return (event.target as HTMLInputElement).value;
}

/** Sets one field of the open draft; with no draft open nothing changes. */
export function setDraftField<T extends object, K extends keyof T>(
  draft: WritableSignal<T | null>,
  field: K,
  value: T[K],
): void {
  draft.update((d) => (d ? { ...d, [field]: value } : d));
}
