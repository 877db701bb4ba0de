import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';

import { OnlineStatus } from '../core/offline/online-status';
import { SyncService } from '../core/offline/sync.service';
import { IconComponent } from '../shared/components/icon/icon.component';
import { ResourceConfirmDialogComponent } from '../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { type InventoryEntry, shareOf } from './local-inventory';
import { StorageFilesStore } from './storage-files.store';

// The kit's glyphs that draw each entry's icon.
const glyphs: Readonly<Record<string, string>> = {
  database: 'storage',
  clock: 'calendar',
  'wifi-off': 'cloud',
};

/** This device's offline storage next to the change queue, with its clear buttons. */
@Component({
  selector: 'app-storage-offline-pane',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, ResourceConfirmDialogComponent],
  templateUrl: './storage-offline-pane.component.html',
  styleUrls: ['./storage-panes.css', './storage-offline-pane.component.css'],
})
export class StorageOfflinePaneComponent {
  protected readonly store = inject(StorageFilesStore);
  protected readonly sync = inject(SyncService);
  protected readonly online = inject(OnlineStatus).online;
  protected readonly info = this.store.offlineInfo;
  protected readonly isDiscardOpen = signal(false);
  protected readonly cards = computed(() => {
    const { entries, totalBytes } = this.info();
    return entries.map((entry) => ({
      entry,
      share: shareOf(entry.bytes, totalBytes),
      glyph: glyphs[entry.icon] ?? entry.icon,
      clearable: entry.name === 'cacheAPI' || entry.name === 'sessionStorage',
    }));
  });

  protected clear(entry: InventoryEntry): void {
    if (entry.name === 'cacheAPI' || entry.name === 'sessionStorage')
      void this.store.clearEntry(entry.name);
  }

  protected discardQueue(): void {
    this.sync.clearQueue();
    this.isDiscardOpen.set(false);
  }
}
