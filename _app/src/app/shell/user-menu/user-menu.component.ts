import { DOCUMENT } from '@angular/common';
import { HttpClient } from '@angular/common/http';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  effect,
  inject,
  input,
  output,
  signal,
} from '@angular/core';
import { Router } from '@angular/router';

import { I18nService } from '../../core/i18n/i18n.service';
import { AuthStore } from '../../core/session/auth-store';
import { userAvatarKeyPrefix } from '../../core/session/user-avatar-key';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { workspaceBase } from '../../core/routing/workspace-url';
import { ThemeName, applyTheme, storeTheme, storedTheme } from '../../core/theme/theme-preference';
import {
  announcedAvatar,
  avatarColors,
  avatarPicture,
  menuInitials,
  placeholderName,
  userAvatarUpdatedEvent,
  userRoleLabel,
} from '../../shared/utils/user-avatar';

@Component({
  selector: 'app-user-menu',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  templateUrl: './user-menu.component.html',
  styleUrls: ['../popover-look.css', './user-menu.component.css'],
})
export class UserMenuComponent {
  readonly collapsed = input(false);
  readonly logoutRequested = output<void>();

  private readonly doc = inject(DOCUMENT);
  private readonly router = inject(Router);
  private readonly http = inject(HttpClient);
  private readonly store = inject(AuthStore);
  protected readonly canAccessSettings = this.store.canAccessOrganizationSettings;
  private readonly i18n = inject(I18nService);
  protected readonly t = computed(() => ({
    ...this.i18n.app().navigation,
    ...this.i18n.app().userMenu,
  }));

  protected readonly open = signal(false);
  protected readonly theme = signal<ThemeName>(storedTheme(this.storage()));
  /** undefined until the profile page announces a picture; null when it announced a removal. */
  private readonly announced = signal<string | null | undefined>(undefined);
  protected readonly shownPicture = signal<string | null>(null);

  protected readonly name = computed(() => this.store.user()?.name?.trim() || placeholderName);
  protected readonly role = computed(() => userRoleLabel(this.store.user()));
  protected readonly initials = computed(() => menuInitials(this.name()));
  protected readonly colors = computed(() => avatarColors(this.store.user(), this.name()));
  private readonly picture = computed(() => {
    const user = this.store.user();
    return avatarPicture(this.announced(), user, this.storedAvatar(user?.id ?? 'current'));
  });

  constructor() {
    const win = this.doc.defaultView;
    const onAvatar = (event: Event) => {
      this.announced.set(announcedAvatar((event as CustomEvent<unknown>).detail));
    };
    win?.addEventListener(userAvatarUpdatedEvent, onAvatar);

    // API pictures need the session's credentials, so they come through the HTTP client.
    let objectUrl: string | null = null;
    const fetches = new NewestAnswer();
    const release = () => {
      fetches.cancel();
      if (objectUrl) URL.revokeObjectURL(objectUrl);
      objectUrl = null;
    };
    effect(() => {
      const source = this.picture();
      release();
      if (!source || !source.startsWith('/api/')) {
        this.shownPicture.set(source);
        return;
      }
      this.shownPicture.set(null);
      fetches.run(this.http.get(source, { responseType: 'blob' }), {
        next: (blob) => {
          objectUrl = URL.createObjectURL(blob);
          this.shownPicture.set(objectUrl);
        },
        error: () => this.shownPicture.set(null),
      });
    });
    inject(DestroyRef).onDestroy(() => {
      win?.removeEventListener(userAvatarUpdatedEvent, onAvatar);
      release();
    });
  }

  protected toggle(): void {
    this.open.update((open) => !open);
  }

  protected close(): void {
    this.open.set(false);
  }

  protected go(page: 'profile' | 'settings'): void {
    this.close();
    void this.router.navigateByUrl(
      workspaceBase(this.store.activeUserIndex(), this.store.activeOrganizationIndex(), page),
    );
  }

  protected chooseTheme(theme: ThemeName): void {
    applyTheme(this.doc, theme);
    storeTheme(this.storage(), theme);
    this.theme.set(theme);
    this.close();
  }

  protected signOut(): void {
    this.close();
    this.logoutRequested.emit();
  }

  protected pictureFailed(): void {
    this.shownPicture.set(null);
  }

  private storage(): Storage | null {
    try {
      return this.doc.defaultView?.localStorage ?? null;
    } catch {
      return null;
    }
  }

  private storedAvatar(key: string | number): string | null {
    try {
      return this.storage()?.getItem(userAvatarKeyPrefix + key) ?? null;
    } catch {
      return null;
    }
  }
}
