import { DOCUMENT, NgTemplateOutlet } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  computed,
  inject,
  input,
  output,
  signal,
} from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { AuthStore } from '../../core/session/auth-store';
import { GlyphComponent } from '../../shared/components/icon/glyph.component';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { SyncStatusButtonComponent } from '../sync/sync-status-button.component';
import {
  LanguageCode,
  LanguageOption,
  flagOf,
  initialLanguageCode,
  languageCodeKey,
  languageOptions,
} from './language-options';

@Component({
  selector: 'app-topbar',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [NgTemplateOutlet, GlyphComponent, IconComponent, SyncStatusButtonComponent],
  templateUrl: './topbar.component.html',
  styleUrls: ['../popover-look.css', './topbar.component.css'],
})
export class TopbarComponent {
  readonly notificationCount = input(0);
  readonly toggleSidebar = output<void>();
  readonly toggleMobileMenu = output<void>();
  readonly openSearch = output<void>();
  readonly toggleNotifications = output<void>();
  readonly openMovement = output<void>();

  private readonly doc = inject(DOCUMENT);
  private readonly i18n = inject(I18nService);
  private readonly store = inject(AuthStore);

  protected readonly t = computed(() => this.i18n.app().topbar);
  protected readonly isSuperAdmin = computed(() => this.store.user()?.isSuperAdmin === true);
  protected readonly options = languageOptions;
  protected readonly languageOpen = signal(false);
  protected readonly code = signal<LanguageCode>(
    initialLanguageCode(this.storedCode(), this.i18n.locale()),
  );
  protected readonly current = computed(
    () => languageOptions.find((o) => o.code === this.code()) ?? languageOptions[0],
  );
  /** Flags whose picture could not be loaded show their code instead. */
  protected readonly brokenFlags = signal<ReadonlySet<LanguageCode>>(new Set());
  protected readonly flagOf = flagOf;
  protected readonly bellGlyph = ['M6 16V11a6 6 0 0 1 12 0v5l1.5 2h-15z', 'M10 20.5h4'];

  protected readonly notificationsLabel = computed(() => {
    const count = this.notificationCount();
    return count === 0 ? this.t().openNotifications : `${this.t().openNotifications}, ${count}`;
  });

  protected choose(option: LanguageOption): void {
    this.code.set(option.code);
    this.i18n.setLocale(option.locale);
    try {
      this.doc.defaultView?.localStorage.setItem(languageCodeKey, option.code);
    } catch {
      // The language still changes for this page.
    }
    this.languageOpen.set(false);
  }

  protected flagFailed(code: LanguageCode): void {
    this.brokenFlags.update((set) => new Set(set).add(code));
  }

  private storedCode(): string | null {
    try {
      return this.doc.defaultView?.localStorage.getItem(languageCodeKey) ?? null;
    } catch {
      return null;
    }
  }
}
