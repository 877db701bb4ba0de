import { ChangeDetectionStrategy, Component } from '@angular/core';

import { FrameModal } from '../modal-focus';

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
      <section #card class="card" role="dialog" aria-modal="true" aria-labelledby="shortcuts-title">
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
  styleUrls: ['../dialog-look.css', './shortcuts-modal.component.css'],
})
export class ShortcutsModalComponent extends FrameModal {
  protected readonly shortcuts = shortcuts;
}
