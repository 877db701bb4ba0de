import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { titleInputHost } from '../utils/title-input-host';
import { HealthItem, figureText, healthOrdinal, pendingChangesText } from './operational-health';

/** The dark data-quality panel beside a module's list. */
@Component({
  selector: 'app-operational-health',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: titleInputHost,
  template: `
    <section class="health" [attr.aria-label]="title()">
      <header class="health__head">
        <span class="health__title"
          ><span class="health__dot" aria-hidden="true"></span>{{ title() }}</span
        >
        <span class="health__code">{{ code() }}</span>
      </header>
      <div class="health__score">
        <div class="health__rings" aria-hidden="true">
          <span class="ring ring--1"></span><span class="ring ring--2"></span
          ><span class="ring ring--3"></span>
          <strong>{{ figure(score()) }}</strong>
        </div>
        <div>
          <p class="health__value">{{ figure(score(), '%') }}</p>
          <p class="health__summary">{{ summary() }}</p>
          <p class="health__attention">{{ attention() }}</p>
        </div>
      </div>
      <ol class="health__items">
        @for (item of items(); track $index; let i = $index) {
          <li>
            <span class="health__ordinal">{{ ordinal(i) }}</span>
            <span class="health__label">{{ item.label }}</span>
            <span class="health__detail">{{ item.detail }}</span>
            <span aria-hidden="true">→</span>
          </li>
        }
      </ol>
      <div class="health__offline">
        <p class="health__continuity"><span aria-hidden="true">●</span> CONTINUIDADE ATIVA</p>
        <p class="health__pending">{{ pendingText() }} neste dispositivo.</p>
        <p>Se a conexão cair, a equipe continua. A sincronização acontece quando a rede voltar.</p>
        <button type="button" class="health__sync" (click)="syncRequested.emit()">
          Ver sincronização <span aria-hidden="true">↗</span>
        </button>
      </div>
    </section>
  `,
  styleUrl: './operational-health.component.css',
})
export class OperationalHealthComponent {
  readonly title = input.required<string>();
  readonly code = input.required<string>();
  /** Null while the figures behind it have not been read. */
  readonly score = input<number | null>(100);
  readonly summary = input.required<string>();
  readonly attention = input.required<string>();
  readonly items = input<readonly HealthItem[]>([]);
  readonly pendingChanges = input(0);
  readonly syncRequested = output<void>();

  protected readonly ordinal = healthOrdinal;
  protected readonly figure = figureText;
  protected pendingText(): string {
    return pendingChangesText(this.pendingChanges());
  }
}
