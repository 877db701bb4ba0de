import {
  ChangeDetectionStrategy,
  Component,
  ElementRef,
  input,
  output,
  viewChild,
} from '@angular/core';

import { bindModalFocus } from '../modal-focus';

const shortcuts = [
  ['Buscar em tudo', '⌘ K'],
  ['Novo movimento', 'N'],
  ['Abrir notificações', 'I'],
  ['Minimizar menu', 'B'],
  ['Mostrar atalhos', '?'],
] as const;

@Component({
  selector: 'app-shortcuts-modal',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    @if (isOpen()) {
      <div class="backdrop" role="presentation" (click)="closeRequested.emit()"></div>
      <section
        #card
        class="dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby="shortcuts-title"
      >
        <header>
          <div>
            <p class="eyebrow">PRODUTIVIDADE</p>
            <h2 id="shortcuts-title">Atalhos</h2>
            <p class="lead">Use o teclado para navegar mais rápido.</p>
          </div>
          <button type="button" class="x" aria-label="Fechar" (click)="closeRequested.emit()">
            ×
          </button>
        </header>
        <ul>
          @for (s of shortcuts; track s[0]) {
            <li>
              <span>{{ s[0] }}</span><kbd>{{ s[1] }}</kbd>
            </li>
          }
        </ul>
      </section>
    }
  `,
  styles: `
    .backdrop {
      position: fixed;
      inset: 0;
      z-index: 80;
      background: rgba(37, 16, 36, 0.45);
    }
    .dialog {
      position: fixed;
      z-index: 81;
      top: 50%;
      left: 50%;
      transform: translate(-50%, -50%);
      width: min(420px, calc(100% - 32px));
      padding: 24px;
      border-radius: 18px;
      background: var(--card);
      box-shadow: 0 30px 80px rgba(37, 16, 36, 0.3);
    }
    header {
      display: flex;
      justify-content: space-between;
      gap: 12px;
    }
    .eyebrow {
      margin: 0;
      font: 700 11px var(--font-mono);
      letter-spacing: 0.12em;
      color: color-mix(in srgb, var(--purple) 55%, var(--ink));
    }
    h2 {
      margin: 6px 0 4px;
      font-size: var(--text-xl);
    }
    .lead {
      margin: 0;
      color: var(--muted);
      font-size: var(--text-sm);
    }
    .x {
      width: 34px;
      height: 34px;
      border: 1px solid var(--line);
      border-radius: 10px;
      background: transparent;
      color: var(--ink);
      font-size: 20px;
      cursor: pointer;
    }
    ul {
      list-style: none;
      margin: 18px 0 0;
      padding: 0;
      display: grid;
      gap: 4px;
    }
    li {
      display: flex;
      justify-content: space-between;
      align-items: center;
      padding: 9px 0;
      border-bottom: 1px solid var(--line);
      font-size: var(--text-sm);
    }
    li:last-child {
      border-bottom: 0;
    }
    kbd {
      font: 600 11px var(--font-mono);
      padding: 3px 8px;
      border: 1px solid var(--line);
      border-radius: 6px;
      background: var(--surface);
    }
  `,
})
export class ShortcutsModalComponent {
  readonly isOpen = input(false);
  readonly closeRequested = output<void>();
  private readonly card = viewChild<ElementRef<HTMLElement>>('card');
  protected readonly shortcuts = shortcuts;

  constructor() {
    bindModalFocus(this.isOpen, this.card, () => this.closeRequested.emit());
  }
}
