import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { OnlineStatus } from '../../core/offline/online-status';

@Component({
  selector: 'app-dashboard-footer',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <footer class="foot" [class.offline]="!online()">
      <span
        ><span class="dot" aria-hidden="true"></span>
        {{ online() ? t('footer.online') : t('footer.offline') }}</span
      >
      <span>QUORVANTA / DASHBOARD 2026</span>
    </footer>
  `,
  styles: `
    .foot {
      display: flex;
      justify-content: space-between;
      gap: 12px;
      padding: 14px 4px 0;
      border-top: 1px solid var(--line);
      font: 700 11px var(--font-mono);
      letter-spacing: 0.12em;
      color: var(--muted);
    }
    .dot {
      display: inline-block;
      width: 7px;
      height: 7px;
      margin-right: 6px;
      border-radius: 50%;
      background: #2fb67c;
    }
    .offline .dot {
      background: #f0aa1e;
    }
  `,
})
export class DashboardFooterComponent {
  protected readonly t = inject(I18nService).copy('dashboard');
  protected readonly online = inject(OnlineStatus).online;
}
