import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';

/** The overview's opening panel: what the platform is, with a decorative orbit. */
@Component({
  selector: 'app-dashboard-stage',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="stage">
      <header class="head">
        <span class="index">01</span>
        <span class="section">{{ t('stage.section') }}</span>
      </header>
      <div class="grid">
        <div class="intro">
          <h2>{{ t('stage.title') }}</h2>
          <p class="lead">{{ t('stage.lead') }}</p>
          <p class="kicker">{{ t('stage.kicker') }}</p>
          <p class="headline">
            {{ t('stage.headline') }}<br /><em>{{ t('stage.headlineAccent') }}</em>
          </p>
          <p class="body">{{ t('stage.body') }}</p>
          <ul class="notes">
            <li>{{ t('stage.connected') }}</li>
            <li>{{ t('stage.noteMobile') }}</li>
            <li>{{ t('stage.notePrivacy') }}</li>
            <li>{{ t('stage.noteOffline') }}</li>
          </ul>
        </div>
        <div class="orbit" aria-hidden="true">
          <span class="ring r1"></span><span class="ring r2"></span>
          <span class="badge">QV</span>
        </div>
        <div class="status">
          <span class="label">{{ t('stage.statusLabel') }}</span>
          <strong>00</strong>
          <span>{{ t('stage.statusModules') }}</span>
          <span class="ready">{{ t('stage.statusReady') }}</span>
        </div>
      </div>
    </section>
  `,
  styles: `
    .stage {
      padding: 24px;
      border: 1px solid var(--line);
      border-radius: 22px;
      background: var(--card);
    }
    .head,
    .kicker,
    .label {
      font: 700 11px var(--font-mono);
      letter-spacing: 0.14em;
      color: var(--muted);
    }
    .head {
      display: flex;
      gap: 10px;
    }
    .index {
      color: var(--signal-ink);
    }
    .grid {
      display: grid;
      grid-template-columns: minmax(0, 1.4fr) minmax(160px, 0.8fr) minmax(160px, 0.7fr);
      gap: 24px;
      align-items: center;
      margin-top: 14px;
    }
    h2 {
      margin: 0;
      font-size: var(--text-2xl, 24px);
    }
    .lead,
    .body {
      margin: 6px 0 12px;
      color: var(--muted);
    }
    .headline {
      margin: 10px 0 0;
      font-size: 26px;
      font-weight: 700;
      line-height: 1.15;
    }
    em {
      color: var(--signal-ink);
    }
    .notes {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
      margin: 0;
      padding: 0;
      list-style: none;
    }
    .notes li {
      padding: 4px 10px;
      border: 1px solid var(--line);
      border-radius: 999px;
      font-size: 12px;
    }
    .orbit {
      position: relative;
      aspect-ratio: 1;
      display: grid;
      place-items: center;
    }
    .ring {
      position: absolute;
      inset: 0;
      border: 1px dashed var(--line);
      border-radius: 50%;
    }
    .r2 {
      inset: 22%;
      border-style: solid;
      border-color: color-mix(in srgb, var(--signal, var(--purple)) 50%, transparent);
    }
    .badge {
      display: grid;
      place-items: center;
      width: 56px;
      height: 56px;
      border-radius: 50%;
      background: var(--ink);
      color: var(--card);
      font-weight: 800;
    }
    .status {
      display: grid;
      gap: 4px;
      padding: 16px;
      border-radius: 16px;
      background: var(--surface);
    }
    .status strong {
      font-size: 40px;
      line-height: 1;
    }
    .ready {
      color: var(--success);
      font-weight: 700;
    }
    @media (max-width: 900px) {
      .grid {
        grid-template-columns: 1fr;
      }
      .orbit {
        display: none;
      }
    }
  `,
})
export class DashboardStageComponent {
  protected readonly t = inject(I18nService).copy('dashboard');
}
