import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { AuditEntry } from '../../core/api/audit.models';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { SettingsContext } from '../shared/settings-context';
import { formatAuditAction, formatAuditDate } from './audit-format';
import { AuditStore } from './audit.store';

@Component({
  selector: 'app-settings-audit',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  template: `
    <header class="panel-head">
      <div>
        <p class="panel-eyebrow">{{ ctx.sectionNumber('audit') }} / AUDITORIA</p>
        <h2>Histórico da organização.</h2>
        <p>
          Ações relevantes realizadas na organização ativa, com rastreabilidade de acesso e
          operação.
        </p>
      </div>
      <button type="button" class="btn" [disabled]="state.auditLoading()" (click)="state.load()">
        {{ state.auditLoading() ? 'Atualizando…' : 'Atualizar' }}
      </button>
    </header>
    <div class="card">
      @if (state.auditLoading() && state.auditRows().length === 0) {
        <p class="muted">Carregando eventos de auditoria…</p>
      } @else if (state.auditError(); as error) {
        <div class="notice">
          <app-icon name="audit" />
          <strong>Não foi possível carregar a auditoria</strong>
          <p class="muted">{{ error }}</p>
          <button type="button" class="btn" (click)="state.load()">Tentar novamente</button>
        </div>
      } @else if (state.auditRows().length > 0) {
        <ul class="events">
          @for (row of state.auditRows(); track row.id ?? $index) {
            <li>
              <span class="event-icon"><app-icon name="audit" /></span>
              <div class="event-text">
                <strong>{{ action(row) }}</strong>
                <small>{{ origin(row) }}</small>
              </div>
              <time [attr.datetime]="row.created_at">{{ date(row) }}</time>
            </li>
          }
        </ul>
      } @else {
        <div class="notice">
          <strong>Nenhum evento registrado</strong>
          <p class="muted">Os próximos eventos relevantes desta organização aparecerão aqui.</p>
        </div>
      }
    </div>
  `,
  styleUrl: '../shared/settings-panel.css',
  styles: `
    .notice {
      display: grid;
      justify-items: center;
      gap: 8px;
      padding: 24px;
      text-align: center;
      color: var(--ink);
    }
    .notice p {
      margin: 0;
    }
    .events {
      display: grid;
      margin: 0;
      padding: 0;
      list-style: none;
    }
    .events li {
      display: flex;
      align-items: center;
      gap: 12px;
      padding: 12px 0;
      border-bottom: 1px solid var(--line);
    }
    .events li:last-child {
      border-bottom: 0;
    }
    .event-icon {
      display: inline-grid;
      place-items: center;
      width: 34px;
      height: 34px;
      border-radius: 10px;
      background: color-mix(in srgb, var(--purple) 10%, var(--card));
      color: var(--purple-ink);
    }
    .event-text {
      flex: 1;
      display: grid;
    }
    .event-text strong {
      color: var(--ink);
    }
    .event-text small,
    time {
      color: var(--muted);
      font-size: var(--text-sm);
    }
  `,
})
export class AuditPanelComponent {
  protected readonly state = inject(AuditStore);
  protected readonly ctx = inject(SettingsContext);

  protected action(row: AuditEntry): string {
    return formatAuditAction(row.action);
  }

  protected origin(row: AuditEntry): string {
    const where = row.module_name || row.entity_type || 'Organização';
    return row.ip_address ? `${where} · ${row.ip_address}` : where;
  }

  protected date(row: AuditEntry): string {
    return formatAuditDate(row.created_at);
  }
}
