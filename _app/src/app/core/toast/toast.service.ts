import { Injectable, signal } from '@angular/core';

export type ToastTone = 'info' | 'success' | 'warning' | 'error';

export interface Toast {
  id: string;
  message: string;
  title?: string;
  tone: ToastTone;
  /** Milliseconds; 0 or less keeps the toast until it is dismissed. */
  duration: number;
}

export interface ToastOptions {
  title?: string;
  tone?: ToastTone;
  duration?: number;
}

// One counter for the whole page, so ids stay unique across injectors.
let toastCounter = 0;

/** Short notices shown at the bottom of the window by `app-toast-container`. */
@Injectable({ providedIn: 'root' })
export class ToastService {
  private readonly list = signal<readonly Toast[]>([]);
  readonly toasts = this.list.asReadonly();

  show(message: string, options: ToastOptions = {}): string {
    const id = `toast-${++toastCounter}`;
    const duration = options.duration ?? 4500;
    const toast: Toast = { id, message, tone: options.tone ?? 'info', duration };
    if (options.title !== undefined) toast.title = options.title;
    this.list.update((list) => [...list, toast]);
    if (duration > 0) setTimeout(() => this.dismiss(id), duration);
    return id;
  }

  success(message: string, title?: string): string {
    return this.show(message, { title, tone: 'success', duration: 4500 });
  }

  info(message: string, title?: string): string {
    return this.show(message, { title, tone: 'info', duration: 4500 });
  }

  warning(message: string, title?: string): string {
    return this.show(message, { title, tone: 'warning', duration: 5500 });
  }

  error(message: string, title?: string): string {
    return this.show(message, { title, tone: 'error', duration: 6000 });
  }

  dismiss(id: string): void {
    this.list.update((list) =>
      list.some((t) => t.id === id) ? list.filter((t) => t.id !== id) : list,
    );
  }
}
