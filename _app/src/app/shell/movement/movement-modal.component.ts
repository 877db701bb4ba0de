import {
  ChangeDetectionStrategy,
  Component,
  ElementRef,
  input,
  output,
  viewChild,
} from '@angular/core';

import { bindModalFocus } from '../modal-focus';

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
          <p class="step">NOVO MOVIMENTO · 01</p>
          <h2 id="movement-title">O que você quer colocar em movimento?</h2>
          <p class="lead">Comece por uma ação. A Quorvanta conecta o restante do contexto.</p>
          <div class="choices">
            @for (choice of choices; track choice.id) {
              <button
                type="button"
                class="choice"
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
  styles: `
    .scrim {
      position: fixed;
      inset: 0;
      z-index: 80;
      display: grid;
      place-items: center;
      padding: 16px;
      background: rgba(37, 16, 36, 0.45);
    }
    .card {
      position: relative;
      width: min(640px, 100%);
      padding: 28px;
      border-radius: 20px;
      background: var(--card);
      box-shadow: 0 30px 80px rgba(37, 16, 36, 0.3);
    }
    .x {
      position: absolute;
      top: 14px;
      right: 14px;
      width: 34px;
      height: 34px;
      border: 1px solid var(--line);
      border-radius: 10px;
      background: transparent;
      color: var(--ink);
      font-size: 20px;
      cursor: pointer;
    }
    .step {
      margin: 0;
      font: 700 11px var(--font-mono);
      letter-spacing: 0.12em;
      color: color-mix(in srgb, var(--purple) 55%, var(--ink));
    }
    h2 {
      margin: 8px 0;
      font-size: var(--text-2xl);
      line-height: var(--leading-tight);
    }
    .lead {
      margin: 0 0 20px;
      color: var(--muted);
    }
    .choices {
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(160px, 1fr));
      gap: 12px;
    }
    .choice {
      display: grid;
      gap: 6px;
      justify-items: start;
      padding: 16px;
      border: 1px solid var(--line);
      border-radius: 14px;
      background: var(--surface);
      color: var(--ink);
      font: inherit;
      text-align: left;
      cursor: pointer;
    }
    .choice:hover {
      border-color: color-mix(in srgb, var(--purple) 55%, var(--ink));
    }
    .symbol {
      font-size: 20px;
      color: color-mix(in srgb, var(--purple) 55%, var(--ink));
    }
    small {
      font: 600 10px var(--font-mono);
      letter-spacing: 0.08em;
      color: var(--muted);
    }
  `,
})
export class MovementModalComponent {
  readonly isOpen = input(false);
  readonly closeRequested = output<void>();
  private readonly card = viewChild<ElementRef<HTMLElement>>('card');
  protected readonly choices = choices;

  constructor() {
    bindModalFocus(this.isOpen, this.card, () => this.closeRequested.emit());
  }

  protected onScrim(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.closeRequested.emit();
  }
}
