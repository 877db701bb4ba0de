import { DOCUMENT } from '@angular/common';
import { DestroyRef, Injectable, inject, signal } from '@angular/core';

/** The browser's word on the connection, followed through its `online` and `offline` events. */
@Injectable({ providedIn: 'root' })
export class OnlineStatus {
  private readonly state = signal(globalThis.navigator?.onLine ?? true);
  private readonly reconnects = new Set<() => void>();
  readonly online = this.state.asReadonly();

  constructor() {
    const win = inject(DOCUMENT).defaultView;
    if (!win) return;
    const up = () => {
      this.state.set(true);
      for (const reconnect of [...this.reconnects]) reconnect();
    };
    const down = () => this.state.set(false);
    win.addEventListener('online', up);
    win.addEventListener('offline', down);
    inject(DestroyRef).onDestroy(() => {
      win.removeEventListener('online', up);
      win.removeEventListener('offline', down);
    });
  }

  /** Calls `reconnect` each time the connection returns, once `online` is true, while its owner lives. */
  onReconnect(reconnect: () => void, owner = inject(DestroyRef)): void {
    this.reconnects.add(reconnect);
    owner.onDestroy(() => this.reconnects.delete(reconnect));
  }
}
