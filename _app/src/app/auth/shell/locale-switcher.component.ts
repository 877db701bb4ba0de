import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { localeMetadata, supportedLocales } from '../../core/i18n/locales';

/** PT / EN / ES buttons; a click re-renders the whole page in that language. */
@Component({
  selector: 'app-locale-switcher',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <div class="locale-switcher" role="group" [attr.aria-label]="groupLabel()">
      @for (locale of locales; track locale.id) {
        <button
          type="button"
          [attr.lang]="locale.id"
          [class.active]="locale.id === current()"
          [attr.aria-pressed]="locale.id === current()"
          (click)="i18n.setLocale(locale.id)"
        >
          {{ locale.short }}
        </button>
      }
    </div>
  `,
  styles: `
    .locale-switcher {
      display: inline-flex;
      gap: 2px;
      padding: 3px;
      border: 1px solid var(--line);
      border-radius: 999px;
      background: var(--card);
    }
    button {
      min-width: 36px;
      padding: 4px 8px;
      border: 0;
      border-radius: 999px;
      background: none;
      color: var(--muted);
      font: inherit;
      font-size: var(--text-xs);
      font-weight: 700;
      cursor: pointer;
    }
    button.active {
      background: var(--deep);
      color: #fff;
    }
  `,
})
export class LocaleSwitcherComponent {
  protected readonly i18n = inject(I18nService);
  protected readonly current = this.i18n.locale;
  protected readonly locales = supportedLocales.map((id) => ({
    id,
    short: localeMetadata[id].short,
  }));
  protected readonly groupLabel = computed(() => localeMetadata[this.current()].label);
}
