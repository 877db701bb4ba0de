import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { ControlRow, ControlRowComponent } from './control-row.component';
import { ControlsFailedComponent } from './controls-failed.component';
import { ControlsStore } from './controls.store';

const rows: ControlRow[] = [
  {
    key: 'require_2fa',
    icon: 'security',
    title: 'Autenticação em dois fatores',
    text: 'Obrigatória para todos os administradores.',
  },
  {
    key: 'quarterly_review',
    icon: 'refresh',
    title: 'Revisão trimestral de acessos',
    text: 'Lembrete periódico para auditar permissões de membros.',
  },
  {
    key: 'audit_retention',
    icon: 'audit',
    title: 'Registro de auditoria',
    text: 'Trilhas de auditoria e movimentos críticos guardados por 12 meses.',
  },
  {
    key: 'privacy_policy',
    icon: 'preferences',
    title: 'Política de dados de clientes',
    text: 'Aplicar regras estritas de privacidade e retenção (LGPD/GDPR).',
  },
];

@Component({
  selector: 'app-settings-security',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [ControlRowComponent, ControlsFailedComponent],
  template: `
    <header class="panel-head">
      <div>
        <p class="panel-eyebrow">05 / SEGURANÇA E PRIVACIDADE</p>
        <h2>Proteção desde o desenho.</h2>
        <p>Controles de sessão, dados e rastreabilidade.</p>
      </div>
      <span class="tag">PROTEÇÃO FORTE</span>
    </header>
    <div class="card score">
      <div class="value"><strong>92</strong><span>%</span><small>de 100</small></div>
      <div>
        <p class="panel-eyebrow">SECURITY PULSE</p>
        <strong>Sua organização está bem protegida.</strong>
        <p class="muted">
          Ative a revisão periódica de acesso para concluir a configuração recomendada.
        </p>
      </div>
    </div>
    <div class="card">
      @if (controls.failed()) {
        <app-settings-controls-failed />
      } @else {
        @for (row of rows; track row.key) {
          <app-settings-control-row [row]="row" />
        }
      }
    </div>
  `,
  styleUrl: '../shared/settings-panel.css',
  styles: `
    .score {
      display: flex;
      align-items: center;
      gap: 22px;
    }
    .value {
      display: flex;
      align-items: baseline;
      gap: 2px;
      color: var(--purple-ink);
    }
    :host-context([data-theme='dark']) .value {
      color: var(--gold);
    }
    .value strong {
      font-family: var(--font-display);
      font-size: 3rem;
    }
    .value small {
      margin-left: 6px;
      color: var(--muted);
    }
    .score p {
      margin: 4px 0 0;
    }
  `,
})
export class SecurityPanelComponent {
  protected readonly rows = rows;
  protected readonly controls = inject(ControlsStore);
}
