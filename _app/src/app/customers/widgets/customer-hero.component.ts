import { ChangeDetectionStrategy, Component, computed, inject, input } from '@angular/core';
import { I18nService } from '../../core/i18n/i18n.service';
import { unreadFigure } from '../../shared/module-kit/operational-health';
import { CustomerHealth } from '../customer-list.logic';
// The banner's texts come with this chunk.
import '../../../i18n/modules/customers.copy';

/** The customers banner, in the texts of the module dictionary. */
@Component({
  selector: 'app-customer-hero',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="customer-hero" [attr.aria-busy]="loading()">
      <div class="customer-hero__copy">
        <p class="customer-hero__eyebrow">{{ t('hero.eyebrow') }}</p>
        <h1>
          {{ t('hero.title') }}<br /><span>{{ t('hero.subtitle') }}</span>
        </h1>
        <p class="customer-hero__lead">{{ t('hero.description') }}</p>
        <ul class="customer-hero__badges">
          <li>{{ t('hero.badgeConnected') }}</li>
          <li>{{ t('hero.badgeGdpr') }}</li>
          <li>{{ t('hero.badgeOffline') }}</li>
        </ul>
      </div>
      <div class="customer-hero__orbit" aria-hidden="true">
        <span class="orbit orbit--1"></span><span class="orbit orbit--2"></span>
        <span class="orbit-label orbit-label--doc">{{ t('hero.orbitDoc') }}</span>
        <span class="orbit-label orbit-label--contact">{{ t('hero.orbitContact') }}</span>
        <span class="orbit-label orbit-label--address">{{ t('hero.orbitAddress') }}</span>
        <div class="orbit-core">
          <strong>CLI</strong>
          <span>{{ totalText() }} {{ t('hero.records') }}</span>
        </div>
      </div>
    </section>
  `,
  styles: `
    .customer-hero {
      display: grid;
      grid-template-columns: minmax(0, 1.4fr) minmax(220px, 0.6fr);
      gap: 24px;
      padding: clamp(20px, 3vw, 36px);
      border-radius: 24px;
      background: var(--deep);
      color: #fff;
      overflow: hidden;
    }
    .customer-hero__eyebrow {
      margin: 0;
      color: var(--gold);
      font-size: var(--text-xs);
      font-weight: 800;
      letter-spacing: 0.12em;
    }
    h1 {
      margin: 10px 0;
      font-family: var(--font-display);
      font-size: clamp(26px, 3vw, 40px);
      line-height: 1.1;
    }
    h1 span {
      color: var(--cyan);
    }
    .customer-hero__lead {
      max-width: 60ch;
      margin: 0;
      color: rgba(255, 255, 255, 0.78);
      line-height: 1.55;
    }
    .customer-hero__badges {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
      margin: 16px 0 0;
      padding: 0;
      list-style: none;
    }
    .customer-hero__badges li {
      padding: 5px 10px;
      border: 1px solid rgba(255, 255, 255, 0.25);
      border-radius: 999px;
      font-size: var(--text-xs);
      font-weight: 700;
      letter-spacing: 0.06em;
    }
    .customer-hero__orbit {
      position: relative;
      display: grid;
      place-items: center;
      min-height: 200px;
    }
    .orbit {
      position: absolute;
      border: 1px dashed rgba(255, 255, 255, 0.25);
      border-radius: 50%;
    }
    .orbit--1 {
      width: 190px;
      height: 190px;
    }
    .orbit--2 {
      width: 120px;
      height: 120px;
    }
    .orbit-label {
      position: absolute;
      padding: 3px 8px;
      border-radius: 999px;
      background: rgba(255, 255, 255, 0.12);
      font-size: 0.65rem;
      font-weight: 800;
      letter-spacing: 0.08em;
    }
    .orbit-label--doc {
      top: 8px;
    }
    .orbit-label--contact {
      left: 0;
      bottom: 40px;
    }
    .orbit-label--address {
      right: 0;
      bottom: 40px;
    }
    .orbit-core {
      display: grid;
      justify-items: center;
      gap: 2px;
    }
    .orbit-core strong {
      font-family: var(--font-display);
      font-size: 1.6rem;
      color: var(--gold);
    }
    .orbit-core span {
      font-size: 0.7rem;
      font-weight: 700;
      letter-spacing: 0.06em;
    }
    @media (max-width: 820px) {
      .customer-hero {
        grid-template-columns: 1fr;
      }
      .customer-hero__orbit {
        display: none;
      }
    }
  `,
})
export class CustomerHeroComponent {
  /** Null until the total has been read. */
  readonly total = input<number | null>(0);
  readonly loading = input(false);
  readonly health = input<CustomerHealth | null>(null);

  private readonly i18n = inject(I18nService);
  protected readonly t = this.i18n.copy('customers');
  protected readonly totalText = computed(() => {
    const total = this.total();
    return total === null ? unreadFigure : new Intl.NumberFormat(this.i18n.locale()).format(total);
  });
}
