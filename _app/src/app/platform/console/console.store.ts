import { DOCUMENT } from '@angular/common';
import { DestroyRef, Injectable, inject, signal } from '@angular/core';
import { OnlineStatus } from '../../core/offline/online-status';
import { ButtonBox, MenuPosition, keepInWindow, menuPlacement } from './row-menu';

/**
 * State every panel of one console screen shares: the online flag, the one save that
 * shows busy, and the single open row menu. Provided by the console frame.
 */
@Injectable()
export class ConsoleStore {
  private readonly document = inject(DOCUMENT);
  private readonly window = this.document.defaultView;

  readonly activeTab = signal('hub');
  private readonly connection = inject(OnlineStatus);
  readonly online = this.connection.online;
  readonly busy = signal(false);
  readonly openMenuId = signal<string | null>(null);
  readonly menuPosition = signal<MenuPosition | null>(null);

  /** Called when the browser comes back online, after `online` is set. */
  onReconnect: () => void = () => undefined;

  constructor() {
    this.connection.onReconnect(() => this.onReconnect());
    const win = this.window;
    if (!win) return;
    const click = (event: Event) => {
      if (this.openMenuId() === null) return;
      const target = event.target as Element | null;
      if (!target?.closest?.('.user-menu')) this.closeMenu();
    };
    const scroll = () => this.closeMenu();
    this.document.addEventListener('click', click);
    win.addEventListener('scroll', scroll, true);
    inject(DestroyRef).onDestroy(() => {
      this.document.removeEventListener('click', click);
      win.removeEventListener('scroll', scroll, true);
    });
  }

  /** Opens the row's menu, or closes it when it is the open one. */
  toggleMenu(id: string, button: HTMLElement, event: Event): void {
    if (this.openMenuId() === id) {
      this.closeMenu();
      return;
    }
    event.stopPropagation();
    const box = button.getBoundingClientRect();
    this.openMenuId.set(id);
    this.menuPosition.set(menuPlacement(box, this.window?.innerWidth ?? 1024));
    this.window?.requestAnimationFrame(() => this.fitMenu(id, box));
  }

  closeMenu(): void {
    if (this.openMenuId() === null) return;
    this.openMenuId.set(null);
    this.menuPosition.set(null);
  }

  private fitMenu(id: string, box: ButtonBox): void {
    const position = this.menuPosition();
    if (this.openMenuId() !== id || !position) return;
    const menu = this.document.querySelector<HTMLElement>('.user-menu__panel');
    const height = menu?.getBoundingClientRect().height ?? 0;
    this.menuPosition.set(keepInWindow(position, height, box, this.window?.innerHeight ?? 768));
  }
}
