import '../../../i18n/modules/products.copy';
import { figureText } from '../../shared/module-kit/operational-health';
import { ChangeDetectionStrategy, Component, computed, inject, input } from '@angular/core';
import { I18nService } from '../../core/i18n/i18n.service';

export type CatalogWidgetKind = 'product' | 'service' | 'supplier' | 'stock';

const CENTRE_CODES: Record<CatalogWidgetKind, string> = {
  product: 'PROD',
  service: 'SERV',
  supplier: 'SUP',
  stock: 'STK',
};

/** The banner of the catalog, stock and supplier pages. */
@Component({
  selector: 'app-catalog-hero',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    @let k = kind();
    <section class="hero">
      <div class="hero__copy">
        <p class="hero__eyebrow">{{ t('hero.eyebrow.' + k) }}</p>
        <h1 class="hero__title">
          {{ t('hero.' + k + 'TitleA') }} <em>{{ t('hero.' + k + 'TitleB') }}</em>
        </h1>
        <p class="hero__lead">{{ t('hero.' + k + 'Lead') }}</p>
        <ul class="hero__badges">
          @for (n of badges; track n) {
            <li>{{ t('hero.' + k + 'Badge' + n) }}</li>
          }
        </ul>
      </div>
      <div class="orbit" aria-hidden="true">
        <span class="orbit__ring orbit__ring--outer"></span>
        <span class="orbit__ring orbit__ring--inner"></span>
        @for (n of badges; track n) {
          <span class="orbit__label orbit__label--{{ n }}">{{
            t('orbit.label' + n + '.' + k)
          }}</span>
        }
        <div class="orbit__core">
          <span class="orbit__code">{{ code() }}</span>
          <strong class="orbit__total">{{ figure(total()) }}</strong>
          <span class="orbit__records">{{ t('orbit.records') }}</span>
        </div>
      </div>
    </section>
  `,
  styles: `
    .hero {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 24px;
      padding: clamp(20px, 3vw, 36px);
      border-radius: 22px;
      background:
        radial-gradient(circle at 85% 30%, rgba(123, 224, 223, 0.18), transparent 45%), var(--deep);
      color: #f4eaf1;
      overflow: hidden;
    }
    .hero__eyebrow {
      margin: 0 0 8px;
      font-family: var(--font-mono);
      font-size: var(--text-xs);
      letter-spacing: 0.12em;
      color: var(--cyan);
    }
    .hero__title {
      margin: 0;
      color: #fff;
      font-size: clamp(1.5rem, 2.6vw, 2.3rem);
      line-height: var(--leading-tight);
    }
    .hero__title em {
      display: block;
      font-style: normal;
      color: var(--gold);
    }
    .hero__lead {
      max-width: 560px;
      margin: 10px 0 14px;
      color: #dccfd8;
      font-size: var(--text-sm);
    }
    .hero__badges {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
      margin: 0;
      padding: 0;
      list-style: none;
    }
    .hero__badges li {
      padding: 4px 10px;
      border: 1px solid rgba(255, 255, 255, 0.22);
      border-radius: 999px;
      font-family: var(--font-mono);
      font-size: 0.7rem;
      letter-spacing: 0.08em;
    }
    .orbit {
      position: relative;
      flex: none;
      width: 190px;
      height: 190px;
    }
    .orbit__ring {
      position: absolute;
      border: 1px dashed rgba(255, 255, 255, 0.25);
      border-radius: 50%;
    }
    .orbit__ring--outer {
      inset: 0;
    }
    .orbit__ring--inner {
      inset: 32px;
      border-style: solid;
      border-color: rgba(123, 224, 223, 0.35);
    }
    .orbit__label {
      position: absolute;
      padding: 2px 8px;
      border-radius: 999px;
      background: var(--purple);
      font-family: var(--font-mono);
      font-size: 0.65rem;
      letter-spacing: 0.08em;
    }
    .orbit__label--1 {
      top: 4px;
      left: 50%;
      transform: translateX(-50%);
    }
    .orbit__label--2 {
      bottom: 22px;
      left: -6px;
    }
    .orbit__label--3 {
      bottom: 22px;
      right: -6px;
    }
    .orbit__core {
      position: absolute;
      inset: 52px;
      display: grid;
      place-content: center;
      text-align: center;
      border-radius: 50%;
      background: rgba(255, 255, 255, 0.08);
    }
    .orbit__code,
    .orbit__records {
      font-family: var(--font-mono);
      font-size: 0.6rem;
      letter-spacing: 0.12em;
      color: var(--cyan);
    }
    .orbit__total {
      font-family: var(--font-display);
      font-size: 1.6rem;
      line-height: 1.1;
      color: #fff;
    }
    @media (max-width: 760px) {
      .orbit {
        display: none;
      }
    }
  `,
})
export class CatalogHeroComponent {
  /** Null until the total has been read. */
  readonly total = input<number | null>(0);
  protected readonly figure = figureText;
  readonly kind = input<CatalogWidgetKind>('product');

  protected readonly t = inject(I18nService).copy('products');
  protected readonly badges = [1, 2, 3] as const;
  protected readonly code = computed(() => CENTRE_CODES[this.kind()] ?? CENTRE_CODES.product);
}
