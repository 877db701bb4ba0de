import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { Router } from '@angular/router';

import { SettingsContext } from '../shared/settings-context';
import { StorageStore } from './storage.store';

@Component({
  selector: 'app-settings-storage',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <header class="panel-head">
      <div>
        <h2>Armazenamento</h2>
        <p>Métricas e uso de disco da organização atual.</p>
      </div>
      <button type="button" class="btn" (click)="openFiles()">Ir para Arquivos</button>
    </header>
    @if (state.storageMetrics() === null) {
      <p class="muted">Carregando métricas de armazenamento...</p>
    } @else {
      @let f = state.figures();
      <div class="cards">
        <section class="card">
          <div class="card-head">
            <p class="panel-eyebrow">COTA DA ORGANIZAÇÃO</p>
            <span class="status {{ f.statusClass }}">{{ f.statusLabel }}</span>
          </div>
          <p class="amount">
            <strong>{{ f.used }}</strong> / <span>{{ f.quota }}</span>
          </p>
          <div
            class="bar"
            role="progressbar"
            aria-label="Uso da cota"
            aria-valuemin="0"
            aria-valuemax="100"
            [attr.aria-valuenow]="f.barWidth"
          >
            <span
              class="{{ f.barClass }}"
              [style.width.%]="f.barWidth"
              [style.background]="f.barColor"
            ></span>
          </div>
          <div class="card-foot">
            <span>{{ f.available }} disponíveis</span>
            <span>{{ f.usagePercent }}% consumido</span>
          </div>
        </section>
        <section class="card">
          <div class="card-head">
            <p class="panel-eyebrow">DIVISÃO: ARQUIVOS & BANCO</p>
            <span class="tag">POSTGRESQL + S3</span>
          </div>
          <div class="split">
            <div>
              <small>ARQUIVOS & ANEXOS</small>
              <strong>{{ f.filesTotal }}</strong>
              <span>{{ f.filesCount }} arquivos</span>
            </div>
            <div>
              <small>BANCO DE DADOS</small>
              <strong>{{ f.databaseOrgEstimated }}</strong>
              <span>{{ f.tableCount }} tabelas</span>
            </div>
          </div>
        </section>
      </div>
    }
  `,
  styleUrl: '../shared/settings-panel.css',
  styles: `
    .cards {
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(300px, 1fr));
      gap: 16px;
    }
    .card-head,
    .card-foot {
      display: flex;
      justify-content: space-between;
      align-items: center;
      gap: 10px;
    }
    .card-foot {
      color: var(--muted);
      font-size: var(--text-sm);
    }
    .status {
      padding: 3px 10px;
      border-radius: 999px;
      font-size: 0.66rem;
      font-weight: 800;
      letter-spacing: 0.08em;
      color: var(--success);
      background: color-mix(in srgb, var(--success) 14%, transparent);
    }
    .status-warning {
      color: #b7861b;
      background: color-mix(in srgb, #b7861b 16%, transparent);
    }
    .status-critical,
    .status-blocked {
      color: var(--danger);
      background: color-mix(in srgb, var(--danger) 14%, transparent);
    }
    .amount {
      margin: 14px 0;
      color: var(--muted);
    }
    .amount strong {
      font-family: var(--font-display);
      font-size: 2rem;
      color: var(--ink);
    }
    .bar {
      height: 10px;
      margin-bottom: 10px;
      border-radius: 999px;
      background: color-mix(in srgb, var(--muted) 18%, transparent);
      overflow: hidden;
    }
    .bar span {
      display: block;
      height: 100%;
      border-radius: inherit;
    }
    .split {
      display: grid;
      grid-template-columns: 1fr 1fr;
      gap: 14px;
      margin-top: 14px;
    }
    .split div {
      display: grid;
      gap: 4px;
    }
    .split small {
      font-size: 0.66rem;
      font-weight: 800;
      letter-spacing: 0.08em;
      color: var(--muted);
    }
    .split strong {
      font-family: var(--font-display);
      font-size: 1.5rem;
      color: var(--ink);
    }
    .split span {
      color: var(--muted);
      font-size: var(--text-sm);
    }
  `,
})
export class StoragePanelComponent {
  protected readonly state = inject(StorageStore);
  private readonly ctx = inject(SettingsContext);
  private readonly router = inject(Router);

  protected openFiles(): void {
    void this.router.navigateByUrl(`${this.ctx.baseRoute()}/storage`);
  }
}
