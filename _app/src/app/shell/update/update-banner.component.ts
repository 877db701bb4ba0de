import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';

import { DesktopUpdateService } from './desktop-update.service';

/** Offers a newer desktop release at the top of the work area. */
@Component({
  selector: 'app-update-banner',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `@if (info(); as info) {
    <aside class="update-banner" role="status" aria-live="polite">
      <span class="update-tag"
        ><span aria-hidden="true">🚀</span> NOVA VERSÃO {{ info.version }}</span
      >
      <p class="update-message">
        Uma atualização do Quorvanta Desktop está pronta para uso!
        @if (info.body) {
          — {{ info.body }}
        }
      </p>
      <div class="update-actions">
        <button
          type="button"
          class="update-install"
          [disabled]="updates.isInstalling()"
          (click)="install()"
        >
          @if (updates.isInstalling()) {
            <span class="update-spinner" aria-hidden="true"></span> Aplicando...
          } @else {
            <span aria-hidden="true">🔄</span> Reiniciar agora
          }
        </button>
        <button
          type="button"
          class="update-later"
          aria-label="Adiar atualização"
          (click)="updates.dismiss()"
        >
          Mais tarde ✕
        </button>
      </div>
    </aside>
  }`,
  styles: `
    .update-banner {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 10px 16px;
      margin: 10px var(--page-gutter) 0;
      padding: 10px 14px;
      border: 1px solid var(--line);
      border-radius: 14px;
      background: var(--deep);
      color: #fff;
      font-size: var(--text-sm);
    }
    .update-tag {
      padding: 3px 10px;
      border-radius: 999px;
      background: var(--gold);
      color: var(--deep);
      font-size: var(--text-xs);
      font-weight: 800;
      letter-spacing: 0.04em;
      white-space: nowrap;
    }
    .update-message {
      flex: 1;
      min-width: 200px;
      margin: 0;
      white-space: pre-line;
    }
    .update-actions {
      display: flex;
      gap: 8px;
    }
    button {
      display: inline-flex;
      align-items: center;
      gap: 6px;
      padding: 6px 12px;
      border-radius: 10px;
      font-weight: 700;
      cursor: pointer;
    }
    .update-install {
      border: 0;
      background: var(--lime);
      color: var(--deep);
    }
    .update-install:disabled {
      opacity: 0.7;
      cursor: progress;
    }
    .update-later {
      border: 1px solid rgba(255, 255, 255, 0.35);
      background: none;
      color: #fff;
    }
    .update-spinner {
      width: 12px;
      height: 12px;
      border: 2px solid currentColor;
      border-right-color: transparent;
      border-radius: 50%;
      animation: update-spin 0.8s linear infinite;
    }
    @keyframes update-spin {
      to {
        transform: rotate(360deg);
      }
    }
  `,
})
export class UpdateBannerComponent {
  protected readonly updates = inject(DesktopUpdateService);

  protected readonly info = computed(() => {
    const info = this.updates.updateInfo();
    return info?.available === true && !this.updates.dismissed() ? info : null;
  });

  protected install(): void {
    void this.updates.installAndRestart();
  }
}
