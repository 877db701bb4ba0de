import {
  ChangeDetectionStrategy,
  Component,
  ElementRef,
  computed,
  inject,
  viewChild,
} from '@angular/core';

import { IconComponent } from '../shared/components/icon/icon.component';
import { PaginationComponent } from '../shared/components/pagination/pagination.component';
import { ResourceConfirmDialogComponent } from '../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { draggedIdOf, isDesktopFileDrag, leftElement } from './storage-drag';
import { StorageEntriesComponent } from './storage-entries.component';
import { StorageFilesStore } from './storage-files.store';
import { StorageFolderDialogComponent } from './storage-folder-dialog.component';
import { StorageMoveDialogComponent } from './storage-move-dialog.component';
import { StorageToolbarComponent } from './storage-toolbar.component';

/** Browsing, uploading, moving and deleting the organization's files. */
@Component({
  selector: 'app-storage-files-pane',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    IconComponent,
    PaginationComponent,
    ResourceConfirmDialogComponent,
    StorageEntriesComponent,
    StorageFolderDialogComponent,
    StorageMoveDialogComponent,
    StorageToolbarComponent,
  ],
  templateUrl: './storage-files-pane.component.html',
  styleUrl: './storage-files-pane.component.css',
})
export class StorageFilesPaneComponent {
  protected readonly store = inject(StorageFilesStore);
  private readonly picker = viewChild<ElementRef<HTMLInputElement>>('picker');

  protected readonly limitText = computed(
    () => this.store.metrics()?.formatted_max_file_size || '100 MB',
  );
  protected readonly deleteTexts = computed(() => {
    const item = this.store.fileToDelete();
    const name = item?.original_name ?? '';
    return item?.is_folder
      ? {
          title: 'Excluir pasta',
          description: 'A pasta só poderá ser removida se estiver vazia.',
          warning: `A pasta ${name} será removida. Pastas com conteúdo são protegidas.`,
          confirm: 'Excluir pasta',
        }
      : {
          title: 'Excluir arquivo do armazenamento',
          description: 'Tem certeza que deseja remover este arquivo permanentemente?',
          warning: `O arquivo ${name} (${item?.formatted_size ?? ''}) será apagado e o espaço liberado imediatamente na cota da organização.`,
          confirm: 'Excluir arquivo',
        };
  });

  openPicker(): void {
    this.picker()?.nativeElement.click();
  }

  protected onPicked(input: HTMLInputElement): void {
    const file = input.files?.[0];
    // Cleared so that choosing the same file again still reports a change.
    input.value = '';
    this.store.upload(file);
  }

  protected onZoneKey(event: KeyboardEvent): void {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      this.openPicker();
    }
  }

  protected onPaneDragOver(event: DragEvent): void {
    if (!isDesktopFileDrag(event)) return;
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy';
    this.store.isUploadPanelOpen.set(true);
    this.store.isDragOver.set(true);
  }

  protected onPaneDragLeave(event: DragEvent): void {
    if (leftElement(event)) this.store.isDragOver.set(false);
  }

  protected onPaneDrop(event: DragEvent): void {
    if (!isDesktopFileDrag(event)) return;
    event.preventDefault();
    this.store.isDragOver.set(false);
    // Only the first dropped file is sent.
    this.store.upload(event.dataTransfer?.files?.[0]);
  }

  protected onRootDragOver(event: DragEvent): void {
    if (!this.store.draggedFile() || isDesktopFileDrag(event)) return;
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'move';
    this.store.dragDestinationId.set('root');
  }

  protected onRootDragLeave(event: DragEvent): void {
    if (leftElement(event) && this.store.dragDestinationId() === 'root') {
      this.store.dragDestinationId.set(null);
    }
  }

  protected onRootDrop(event: DragEvent): void {
    if (isDesktopFileDrag(event)) return;
    event.preventDefault();
    event.stopPropagation();
    this.store.dropOn('root', draggedIdOf(event));
  }

  protected onDeleteOpenChange(open: boolean): void {
    if (!open) this.store.cancelDelete();
  }
}
