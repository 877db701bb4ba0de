import { ChangeDetectionStrategy, Component } from '@angular/core';

import { FrameModal } from '../modal-focus';

const choices = [
  { id: 'sale', symbol: '↗', title: 'Nova venda', note: 'DO CONTATO AO RECEBIMENTO' },
  { id: 'contact', symbol: '◎', title: 'Novo contato', note: 'CONTEXTO DESDE O INÍCIO' },
  { id: 'automation', symbol: '✦', title: 'Nova automação', note: 'MENOS REPETIÇÃO' },
] as const;

@Component({
  selector: 'app-movement-modal',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    @if (isOpen()) {
      <div class="scrim" role="presentation" (click)="onScrim($event)">
        <section
          #card
          class="card"
          role="dialog"
          aria-modal="true"
          aria-labelledby="movement-title"
        >
          <button type="button" class="x" aria-label="Fechar" (click)="closeRequested.emit()">
            ×
          </button>
          <p class="eyebrow">NOVO MOVIMENTO · 01</p>
          <h2 id="movement-title">O que você quer colocar em movimento?</h2>
          <p class="lead">Comece por uma ação. A Quorvanta conecta o restante do contexto.</p>
          <div class="choices">
            @for (choice of choices; track choice.id) {
              <button
                type="button"
                class="tile choice"
                [attr.data-choice]="choice.id"
                (click)="closeRequested.emit()"
              >
                <span class="symbol" aria-hidden="true">{{ choice.symbol }}</span>
                <strong>{{ choice.title }}</strong>
                <small>{{ choice.note }}</small>
              </button>
            }
          </div>
        </section>
      </div>
    }
  `,
  styleUrls: ['../dialog-look.css', '../tile-look.css', './movement-modal.component.css'],
})
export class MovementModalComponent extends FrameModal {
  protected readonly choices = choices;
}
