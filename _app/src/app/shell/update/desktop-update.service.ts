import { DestroyRef, Injectable, inject, signal } from '@angular/core';

import { AuthTransportService } from '../../core/auth/auth-transport.service';
import { findDesktopInvoke } from '../../core/http/desktop-invoke';

/** The host's answer to `check_for_updates`. */
export interface DesktopUpdateInfo {
  available: boolean;
  current_version: string;
  version: string | null;
  body: string | null;
  date: string | null;
}

export const updateCheckDelayMs = 3000;

/** Asks the desktop host, once per page load, whether a newer release can be installed. */
@Injectable({ providedIn: 'root' })
export class DesktopUpdateService {
  private readonly transport = inject(AuthTransportService);

  readonly updateInfo = signal<DesktopUpdateInfo | null>(null);
  readonly checkBusy = signal(false);
  readonly isInstalling = signal(false);
  readonly dismissed = signal(false);

  constructor() {
    if (!this.isDesktop) return;
    const timer = setTimeout(() => void this.checkForUpdates(), updateCheckDelayMs);
    inject(DestroyRef).onDestroy(() => clearTimeout(timer));
  }

  get isDesktop(): boolean {
    return this.transport.isDesktop;
  }

  async checkForUpdates(): Promise<DesktopUpdateInfo | null> {
    const invoke = this.isDesktop ? findDesktopInvoke() : null;
    if (!invoke) return null;
    this.checkBusy.set(true);
    try {
      const info = await invoke<DesktopUpdateInfo>('check_for_updates');
      this.updateInfo.set(info ?? null);
      return info ?? null;
    } catch (error) {
      console.error('Falha ao verificar atualizações do aplicativo.', error);
      return null;
    } finally {
      this.checkBusy.set(false);
    }
  }

  async installAndRestart(): Promise<void> {
    const invoke = this.isDesktop ? findDesktopInvoke() : null;
    if (!invoke || this.isInstalling()) return;
    this.isInstalling.set(true);
    try {
      // Once an update is installed the host ends the program, so only "nothing to install"
      // (null) comes back: the button is usable again.
      await invoke('install_update_and_restart');
    } catch (error) {
      console.error('Falha ao instalar a atualização do aplicativo.', error);
    }
    this.isInstalling.set(false);
  }

  dismiss(): void {
    this.dismissed.set(true);
  }
}
