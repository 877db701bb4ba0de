import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { ToastService } from './toast.service';

@Component({
  selector: 'app-toast-container',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <div class="toast-region" aria-live="polite" aria-atomic="true">
      @for (toast of toasts(); track toast.id) {
        <div class="toast-card" [class]="toast.tone" role="alert">
          <span class="toast-icon" aria-hidden="true">
            @switch (toast.tone) {
              @case ('success') {
                <svg viewBox="0 0 24 24">
                  <circle cx="12" cy="12" r="9" />
                  <path d="m8 12.5 2.6 2.6L16 9.7" />
                </svg>
              }
              @case ('error') {
                <svg viewBox="0 0 24 24">
                  <circle cx="12" cy="12" r="9" />
                  <path d="m9 9 6 6m0-6-6 6" />
                </svg>
              }
              @case ('warning') {
                <svg viewBox="0 0 24 24">
                  <path d="M12 3.5 21.5 20h-19z" />
                  <path d="M12 10v4.5m0 2.8v.2" />
                </svg>
              }
              @default {
                <svg viewBox="0 0 24 24">
                  <circle cx="12" cy="12" r="9" />
                  <path d="M12 11v5.5m0-9v.2" />
                </svg>
              }
            }
          </span>
          <div class="toast-body">
            @if (toast.title) {
              <strong class="toast-title">{{ toast.title }}</strong>
            }
            <p class="toast-message">{{ toast.message }}</p>
          </div>
          <button
            type="button"
            class="toast-close"
            aria-label="Fechar notificação"
            (click)="dismiss(toast.id)"
          >
            ×
          </button>
        </div>
      }
    </div>
  `,
  styles: `
    .toast-region {
      position: fixed;
      left: 50%;
      bottom: max(20px, env(safe-area-inset-bottom));
      transform: translateX(-50%);
      width: min(380px, calc(100vw - 32px));
      display: flex;
      flex-direction: column;
      gap: 10px;
      z-index: 2147483000;
      pointer-events: none;
    }
    .toast-card {
      --tone: var(--purple, #4f244e);
      pointer-events: auto;
      display: flex;
      align-items: flex-start;
      gap: 10px;
      padding: 12px 12px 12px 14px;
      border-radius: 12px;
      border-left: 4px solid var(--tone);
      background: var(--surface, #ffffff);
      color: var(--ink, #2c232a);
      box-shadow: 0 10px 30px rgb(0 0 0 / 16%);
      animation: toast-in 0.28s ease-out;
    }
    .toast-card.success {
      --tone: var(--success, #357a48);
    }
    .toast-card.error {
      --tone: var(--danger, #b2453b);
    }
    .toast-card.warning {
      --tone: var(--gold, #f0aa1e);
    }
    .toast-card.info {
      --tone: var(--purple, #4f244e);
    }
    .toast-icon {
      flex: none;
      width: 22px;
      height: 22px;
      color: var(--tone);
    }
    .toast-icon svg {
      width: 100%;
      height: 100%;
      fill: none;
      stroke: currentColor;
      stroke-width: 2;
      stroke-linecap: round;
      stroke-linejoin: round;
    }
    .toast-body {
      flex: 1;
      min-width: 0;
    }
    .toast-title {
      display: block;
      font-weight: 700;
      margin-bottom: 2px;
    }
    .toast-message {
      margin: 0;
      overflow-wrap: anywhere;
    }
    .toast-close {
      flex: none;
      border: 0;
      background: transparent;
      color: inherit;
      font-size: 20px;
      line-height: 1;
      cursor: pointer;
      opacity: 0.65;
    }
    .toast-close:hover,
    .toast-close:focus-visible {
      opacity: 1;
    }
    @keyframes toast-in {
      from {
        opacity: 0;
        transform: translateY(14px);
      }
      to {
        opacity: 1;
        transform: none;
      }
    }
    @media (prefers-reduced-motion: reduce) {
      .toast-card {
        animation: none;
      }
    }
  `,
})
export class ToastContainerComponent {
  private readonly service = inject(ToastService);
  protected readonly toasts = this.service.toasts;

  protected dismiss(id: string): void {
    this.service.dismiss(id);
  }
}
