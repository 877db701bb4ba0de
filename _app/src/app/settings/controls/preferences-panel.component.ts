import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { SettingsContext } from '../shared/settings-context';

import { ControlRow, ControlRowComponent } from './control-row.component';
import { ControlsFailedComponent } from './controls-failed.component';
import { ControlsStore } from './controls.store';

const blocks: { title: string; text: string; rows: ControlRow[] }[] = [
  {
    title: 'CONTINUIDADE OFFLINE',
    text: 'Escolha como o produto se comporta sem conexão com a internet.',
    rows: [
      {
        key: 'offline_sync',
        icon: 'cloud',
        title: 'Operação offline automática',
        text: 'Continuar trabalhando sem conexão e sincronizar depois.',
      },
      {
        key: 'smart_download',
        icon: 'download',
        title: 'Download inteligente',
        text: 'Manter em cache local os dados mais acessados da organização.',
      },
    ],
  },
  {
    title: 'ALERTAS E SINAIS',
    text: 'Só o que realmente merece interromper o seu dia a dia.',
    rows: [
      {
        key: 'opportunity_signals',
        icon: 'zap',
        title: 'Sinais de oportunidade',
        text: 'Notificações sobre clientes, caixa e operação crítica.',
      },
      {
        key: 'weekly_digest',
        icon: 'mail',
        title: 'Resumo semanal executivo',
        text: 'Relatório consolidado toda segunda-feira às 08:00.',
      },
    ],
  },
];

@Component({
  selector: 'app-settings-preferences',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [ControlRowComponent, ControlsFailedComponent],
  template: `
    <header class="panel-head">
      <div>
        <p class="panel-eyebrow">{{ ctx.sectionNumber('preferences') }} / PREFERÊNCIAS</p>
        <h2>Uma experiência no seu ritmo.</h2>
        <p>Idioma, alertas e continuidade para o trabalho real.</p>
      </div>
      <span class="tag">SINCRONIZA AUTOMATICAMENTE</span>
    </header>
    @if (controls.failed()) {
      <section class="card"><app-settings-controls-failed /></section>
    } @else {
      @for (block of blocks; track block.title) {
        <section class="card">
          <p class="panel-eyebrow">{{ block.title }}</p>
          <p class="muted">{{ block.text }}</p>
          @for (row of block.rows; track row.key) {
            <app-settings-control-row [row]="row" />
          }
        </section>
      }
    }
  `,
  styleUrl: '../shared/settings-panel.css',
  styles: `
    .card > .muted {
      margin: 4px 0 4px;
    }
  `,
})
export class PreferencesPanelComponent {
  protected readonly blocks = blocks;
  protected readonly ctx = inject(SettingsContext);
  protected readonly controls = inject(ControlsStore);
}
