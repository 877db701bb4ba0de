import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  inject,
  signal,
} from '@angular/core';
import { NavigationEnd, Router, RouterOutlet } from '@angular/router';

import { OnlineStatus } from '../core/offline/online-status';
import { SignOutService } from '../core/auth/sign-out';
import { CommandPaletteComponent } from './command-palette/command-palette.component';
import { FeedbackInboxService } from './feedback/feedback-inbox.service';
import { FeedbackModalComponent } from './feedback/feedback-modal.component';
import { NotificationsDrawerComponent } from './feedback/notifications-drawer.component';
import { MovementModalComponent } from './movement/movement-modal.component';
import { mobileMaxWidth, mobileQuery, storeCompact, storedCompact } from './shell-preferences';
import { shortcutFor } from './shortcuts/keyboard-shortcuts';
import { ShortcutsModalComponent } from './shortcuts/shortcuts-modal.component';
import { SidebarComponent } from './sidebar/sidebar.component';
import { TopbarComponent } from './topbar/topbar.component';
import { UpdateBannerComponent } from './update/update-banner.component';
import { applyTheme, storedTheme } from '../core/theme/theme-preference';

/** The frame of every signed-in page. */
@Component({
  selector: 'app-shell',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    RouterOutlet,
    SidebarComponent,
    TopbarComponent,
    UpdateBannerComponent,
    CommandPaletteComponent,
    MovementModalComponent,
    ShortcutsModalComponent,
    NotificationsDrawerComponent,
    FeedbackModalComponent,
  ],
  templateUrl: './shell.component.html',
  styleUrl: './shell.component.css',
})
export class ShellComponent {
  private readonly doc = inject(DOCUMENT);
  private readonly signOutService = inject(SignOutService);
  protected readonly inbox = inject(FeedbackInboxService);

  readonly sidebarCollapsed = signal(storedCompact(this.storage()));
  readonly isMobile = signal(false);
  readonly mobileMenuOpen = signal(false);
  readonly notificationsOpen = signal(false);
  readonly searchOpen = signal(false);
  readonly movementOpen = signal(false);
  readonly shortcutsOpen = signal(false);
  protected readonly compact = computed(() => this.sidebarCollapsed() && !this.isMobile());

  constructor() {
    const win = this.doc.defaultView;
    applyTheme(this.doc, storedTheme(this.storage()));
    this.inbox.load();
    inject(OnlineStatus).onReconnect(() => this.inbox.load());
    const media = typeof win?.matchMedia === 'function' ? win.matchMedia(mobileQuery) : null;
    this.isMobile.set(media?.matches ?? false);

    const onMedia = (event: MediaQueryListEvent) => this.isMobile.set(event.matches);
    const onResize = () => {
      const mobile = (win?.innerWidth ?? Infinity) <= mobileMaxWidth;
      this.isMobile.set(mobile);
      if (!mobile) this.mobileMenuOpen.set(false);
    };
    const onKey = (event: KeyboardEvent) => this.onKey(event);
    const onMovement = () => this.movementOpen.set(true);
    media?.addEventListener?.('change', onMedia);
    win?.addEventListener('resize', onResize);
    win?.addEventListener('keydown', onKey);
    win?.addEventListener('quorvanta:open-movement', onMovement);
    // On a narrow window the menu is an overlay: choosing a page closes it.
    const pages = inject(Router).events.subscribe((event) => {
      if (event instanceof NavigationEnd) this.mobileMenuOpen.set(false);
    });
    inject(DestroyRef).onDestroy(() => {
      pages.unsubscribe();
      media?.removeEventListener?.('change', onMedia);
      win?.removeEventListener('resize', onResize);
      win?.removeEventListener('keydown', onKey);
      win?.removeEventListener('quorvanta:open-movement', onMovement);
    });
  }

  toggleSidebar(): void {
    const compact = !this.sidebarCollapsed();
    this.sidebarCollapsed.set(compact);
    storeCompact(this.storage(), compact);
  }

  protected signOut(): void {
    void this.signOutService.signOut();
  }

  private onKey(event: KeyboardEvent): void {
    const action = shortcutFor(event);
    switch (action) {
      case 'togglePalette':
        event.preventDefault();
        this.searchOpen.update((open) => !open);
        break;
      case 'openShortcuts':
        this.shortcutsOpen.set(true);
        break;
      case 'openMovement':
        this.movementOpen.set(true);
        break;
      case 'openNotifications':
        this.notificationsOpen.set(true);
        break;
      case 'toggleSidebar':
        this.toggleSidebar();
        break;
      // Escape is no shortcut: each open overlay answers it, the top-most one only.
    }
  }

  private storage(): Storage | null {
    try {
      return this.doc.defaultView?.localStorage ?? null;
    } catch {
      return null;
    }
  }
}
