import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  afterNextRender,
  computed,
  inject,
  signal,
} from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { localeMetadata } from '../../core/i18n/locales';
import { OnlineStatus } from '../../core/offline/online-status';
import { AuthStore } from '../../core/session/auth-store';
import { clockText, firstName, welcomeDate } from './dashboard-date';

export const placeholderFirstName = 'Pessoa';

/** The greeting, today's date and a live clock with the connection state. */
@Component({
  selector: 'app-welcome-line',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="welcome" [attr.aria-label]="t('welcome.aria')">
      <div>
        <p class="date">{{ date() }}</p>
        <h1>{{ t('welcome.greeting') }}, {{ name() }}.</h1>
        <p class="tagline">{{ t('welcome.tagline') }}</p>
      </div>
      <p class="clock" [class.offline]="!online()">
        <span class="dot" aria-hidden="true"></span>
        <span>{{ online() ? t('welcome.online') : t('welcome.offline') }}</span>
        <time class="time">{{ time() }}</time>
      </p>
    </section>
  `,
  styles: `
    .welcome {
      display: flex;
      flex-wrap: wrap;
      justify-content: space-between;
      align-items: flex-end;
      gap: 16px;
    }
    .date {
      margin: 0;
      font: 700 11px var(--font-mono);
      letter-spacing: 0.14em;
      color: var(--muted);
    }
    h1 {
      margin: 6px 0 4px;
      font-size: var(--text-3xl, 30px);
      line-height: 1.1;
    }
    .tagline {
      margin: 0;
      color: var(--muted);
    }
    .clock {
      display: inline-flex;
      gap: 8px;
      align-items: center;
      margin: 0;
      padding: 8px 14px;
      border: 1px solid var(--line);
      border-radius: 999px;
      font: 600 12px var(--font-mono);
    }
    .dot {
      width: 8px;
      height: 8px;
      border-radius: 50%;
      background: #2fb67c;
      animation: pulse 1.6s ease-in-out infinite;
    }
    .offline .dot {
      background: #f0aa1e;
      animation: none;
    }
    .time {
      min-width: 8ch;
      font-variant-numeric: tabular-nums;
    }
    @keyframes pulse {
      50% {
        opacity: 0.35;
      }
    }
    @media (prefers-reduced-motion: reduce) {
      .dot {
        animation: none;
      }
    }
  `,
})
export class WelcomeLineComponent {
  private readonly i18n = inject(I18nService);
  private readonly auth = inject(AuthStore);
  protected readonly t = this.i18n.copy('dashboard');
  protected readonly online = inject(OnlineStatus).online;
  protected readonly time = signal('--:--:--');
  protected readonly date = computed(() =>
    welcomeDate(new Date(), localeMetadata[this.i18n.locale()].intl),
  );
  protected readonly name = computed(() => {
    const user = this.auth.user();
    return firstName(user?.name || user?.firstName, placeholderFirstName);
  });

  constructor() {
    let timer: ReturnType<typeof setInterval> | undefined;
    const tick = () => this.time.set(clockText(new Date()));
    afterNextRender(() => {
      tick();
      timer = setInterval(tick, 1000);
    });
    inject(DestroyRef).onDestroy(() => clearInterval(timer));
  }
}
