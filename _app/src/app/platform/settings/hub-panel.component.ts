import { ChangeDetectionStrategy, Component, output } from '@angular/core';
import { platformSettingsSections } from '../../core/routing/settings-sections';
import { StructureCardComponent } from '../../shared/components/structure-card/structure-card.component';

/** The overview: fixed figures and one card per other section. */
@Component({
  selector: 'app-console-hub',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [StructureCardComponent],
  template: `
    <section class="console-card hub-hero">
      <div class="panel-head">
        <div>
          <span class="console-caption">PLATFORM CONTROL / LIVE</span>
          <h2>Uma plataforma. Todas as organizações.</h2>
          <p>Operação, crescimento, segurança e receita em um único plano de controle.</p>
        </div>
        <span class="console-tag">ROOT SCOPE</span>
      </div>
      <div class="hub-figures">
        @for (figure of figures; track figure.label) {
          <div class="hub-figure">
            <small>{{ figure.label }}</small>
            <strong>{{ figure.value }}</strong>
            <span>{{ figure.note }}</span>
          </div>
        }
      </div>
    </section>
    <section class="hub-resources" aria-labelledby="hub-resources-title">
      <div class="panel-head">
        <div>
          <span class="console-caption">RECURSOS DA PLATAFORMA</span>
          <h2 id="hub-resources-title">Controle sem trocar de contexto.</h2>
        </div>
        <span class="console-tag">{{ cards.length }} ÁREAS</span>
      </div>
      <div class="hub-cards">
        @for (section of cards; track section.id) {
          <button type="button" class="hub-card" (click)="open.emit(section.id)">
            <app-structure-card
              badge="PLATAFORMA"
              [icon]="section.icon"
              [title]="section.title"
              [description]="section.description"
            />
            <span class="hub-card__open">Abrir <span aria-hidden="true">→</span></span>
          </button>
        }
      </div>
    </section>
  `,
  styles: `
    :host {
      display: grid;
      gap: 20px;
    }
    .hub-hero {
      background: var(--deep);
      color: #f4eaf1;
      border-color: transparent;
    }
    .hub-hero p,
    .hub-hero .console-caption {
      color: #cdbcc8;
    }
    .hub-figures {
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(180px, 1fr));
      gap: 12px;
    }
    .hub-figure {
      display: grid;
      gap: 4px;
      padding: 14px;
      border-radius: 12px;
      background: rgba(255, 255, 255, 0.06);
    }
    .hub-figure small {
      font-size: var(--text-xs);
      font-weight: 800;
      letter-spacing: 0.08em;
      color: var(--gold);
    }
    .hub-figure strong {
      font-family: var(--font-display);
      font-size: 1.6rem;
    }
    .hub-figure span {
      font-size: var(--text-xs);
      color: #cdbcc8;
    }
    .hub-resources {
      display: grid;
      gap: 14px;
    }
    .hub-cards {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(230px, 1fr));
      gap: 14px;
    }
    .hub-card {
      display: grid;
      gap: 0;
      padding: 0;
      border: 0;
      border-radius: 16px;
      background: none;
      color: inherit;
      font: inherit;
      text-align: left;
      cursor: pointer;
    }
    .hub-card:hover app-structure-card,
    .hub-card:focus-visible app-structure-card {
      outline: 2px solid var(--purple);
      border-radius: 16px;
    }
    /* Under the card, clear of its placeholder bars. */
    .hub-card__open {
      margin-top: 8px;
      padding: 0 6px;
      font-size: var(--text-sm);
      font-weight: 700;
      color: var(--purple-ink);
    }
  `,
})
export class HubPanelComponent {
  readonly open = output<string>();
  protected readonly cards = platformSettingsSections.slice(1);
  protected readonly figures = [
    { label: 'ORGANIZAÇÕES', value: '—', note: 'Conecte a listagem global' },
    { label: 'USUÁRIOS ATIVOS', value: '—', note: 'Visão consolidada' },
    { label: 'SAÚDE GLOBAL', value: '99,99%', note: 'Referência operacional local' },
  ];
}
