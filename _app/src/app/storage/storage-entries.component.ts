import { NgTemplateOutlet } from '@angular/common';
import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';

import type { StorageFile } from '../core/api/storage.models';
import { IconComponent } from '../shared/components/icon/icon.component';
import { formatDateTime } from '../shared/format';
import { draggedIdOf, isDesktopFileDrag, leftElement, putDraggedId } from './storage-drag';
import { entryIcon, entrySize, entryType } from './storage-entry';
import { StorageFilesStore } from './storage-files.store';
import { uploaderInitials } from './storage-format';

/** The listed folders and files in the chosen view; folders are drop targets. */
@Component({
  selector: 'app-storage-entries',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, NgTemplateOutlet],
  templateUrl: './storage-entries.component.html',
  styleUrl: './storage-entries.component.css',
})
export class StorageEntriesComponent {
  protected readonly store = inject(StorageFilesStore);
  protected readonly view = this.store.viewMode;
  protected readonly previews = this.store.previews.urls;
  protected readonly rows = computed(() =>
    this.store.files().map((item) => ({
      item,
      id: String(item.id),
      name: item.original_name ?? '',
      icon: entryIcon(item),
      type: entryType(item),
      size: entrySize(item),
      dated: `${item.is_folder ? 'Pasta criada em' : 'Enviado em'} ${formatDateTime(item.created_at, '—')}`,
      initials: uploaderInitials(item.uploader_name, item.uploader_email),
      uploader: item.uploader_name || 'Sistema',
      uploaderEmail: item.uploader_email || 'automático',
    })),
  );

  protected activate(item: StorageFile): void {
    if (item.is_folder) this.store.open(item);
  }

  protected onKey(event: KeyboardEvent, item: StorageFile): void {
    if (!item.is_folder || event.target !== event.currentTarget) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      this.store.open(item);
    }
  }

  protected onDragStart(event: DragEvent, item: StorageFile): void {
    this.store.startDrag(item);
    putDraggedId(event, String(item.id));
  }

  protected onDragOver(event: DragEvent, folder: StorageFile): void {
    // Files from the desktop go on to the pane, which uploads them.
    if (!folder.is_folder || isDesktopFileDrag(event)) return;
    const dragged = this.store.draggedFile();
    if (dragged && String(dragged.id) === String(folder.id)) return;
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'move';
    this.store.dragDestinationId.set(String(folder.id));
  }

  protected onDragLeave(event: DragEvent, folder: StorageFile): void {
    if (leftElement(event) && this.store.dragDestinationId() === String(folder.id)) {
      this.store.dragDestinationId.set(null);
    }
  }

  protected onDrop(event: DragEvent, folder: StorageFile): void {
    if (!folder.is_folder || isDesktopFileDrag(event)) return;
    event.preventDefault();
    event.stopPropagation();
    this.store.dropOn(folder, draggedIdOf(event));
  }
}
