import { DestroyRef, Injectable, computed, effect, inject, signal, untracked } from '@angular/core';

import type { StorageFile, StorageMetrics } from '../core/api/storage.models';
import { StorageService } from '../core/api/storage.service';
import { apiErrorText } from '../core/i18n/api-error-message';
import { OnlineStatus } from '../core/offline/online-status';
import { SyncService } from '../core/offline/sync.service';
import { SYNC_QUEUE_STORAGE_KEY } from '../core/offline/sync-queue-item';
import { AuthStore } from '../core/session/auth-store';
import { pageStorage } from '../core/storage/page-storage';
import { ToastService } from '../core/toast/toast.service';
import { readPage } from '../shared/registry/page-answer';
import { NewestAnswer } from '../shared/registry/newest-answer';
import { registryLoading } from '../shared/registry/registry-loading';
import { lastPageInstead } from '../shared/utils/last-page';
import { saveBlob } from '../shared/utils/save-blob';
import {
  type FolderDestination,
  type FolderPosition,
  allowedDestinations,
  backStep,
  breadcrumbStep,
  openFolder,
  topPosition,
} from './folder-tree';
import { GalleryPreviews } from './gallery-previews';
import type { CategoryFilter, ViewMode } from './storage-categories';
import { type OfflineInfo, computeInventory, emptyOfflineInfo } from './local-inventory';
import { storageTexts } from './storage-format';

const PAGE_SIZE = 10;

/** State and actions of one visit of the files page, shared by its panes and dialogs. */
@Injectable()
export class StorageFilesStore {
  private readonly storage = inject(StorageService);
  private readonly sync = inject(SyncService);
  private readonly online = inject(OnlineStatus).online;
  private readonly auth = inject(AuthStore);
  private readonly toast = inject(ToastService);

  // Only the newest request of a kind may change the page.
  private readonly destroyRef = inject(DestroyRef);
  private readonly listAnswer = new NewestAnswer(this.destroyRef);
  private readonly metricsAnswer = new NewestAnswer(this.destroyRef);
  private readonly foldersAnswer = new NewestAnswer(this.destroyRef);
  private readonly inventoryAnswer = new NewestAnswer(this.destroyRef);

  readonly organizationId = this.auth.activeOrganizationId;
  readonly metrics = signal<StorageMetrics | null>(null);

  readonly files = signal<StorageFile[]>([]);
  private readonly listLoad = registryLoading();
  readonly filesLoading = this.listLoad.loading;
  // The last list request failed; the rows already shown stay.
  readonly filesLoadFailed = signal(false);
  readonly totalFiles = signal(0);
  readonly page = signal(1);
  readonly totalPages = signal(1);
  readonly searchQuery = signal('');
  readonly selectedCategory = signal<CategoryFilter>('all');
  readonly viewMode = signal<ViewMode>('list');
  readonly position = signal<FolderPosition>(topPosition);
  readonly activeFolder = computed(() => this.position().activeFolder);
  readonly folderPath = computed(() => this.position().folderPath);
  readonly previews = new GalleryPreviews((file) => this.storage.downloadFile(file));

  readonly isFolderDialogOpen = signal(false);
  readonly folderBusy = signal(false);
  readonly folderName = signal('');

  readonly isMoveDialogOpen = signal(false);
  readonly moveDestinationsLoading = signal(false);
  readonly isMoving = signal(false);
  readonly fileToMove = signal<StorageFile | null>(null);
  readonly moveDestinationId = signal('');
  readonly moveDestinations = signal<FolderDestination[]>([]);

  readonly draggedFile = signal<StorageFile | null>(null);
  readonly dragDestinationId = signal<string | null>(null);

  readonly isUploadPanelOpen = signal(false);
  readonly uploadBusy = signal(false);
  readonly uploadFileName = signal('');
  readonly isDragOver = signal(false);

  readonly fileToDelete = signal<StorageFile | null>(null);
  readonly deleteBusy = signal(false);

  readonly offlineInfo = signal<OfflineInfo>(emptyOfflineInfo);

  readonly folderLabel = computed(() => this.activeFolder()?.original_name ?? 'Todos os arquivos');

  constructor() {
    // The page starts, and starts over, with each active organization.
    effect(() => {
      const organization = this.organizationId();
      untracked(() => this.startFor(organization));
    });
    this.destroyRef.onDestroy(() => this.previews.releaseAll());
  }

  private startFor(organization: string | null): void {
    this.listAnswer.cancel();
    this.previews.releaseAll();
    this.position.set(topPosition);
    this.searchQuery.set('');
    this.selectedCategory.set('all');
    this.files.set([]);
    this.totalFiles.set(0);
    this.page.set(1);
    this.totalPages.set(1);
    this.filesLoadFailed.set(false);
    this.loadMetrics();
    if (organization) this.loadPage(1, true);
    else this.listLoad.done();
    void this.computeInventory();
  }

  loadMetrics(): void {
    if (!this.organizationId()) {
      this.metricsAnswer.cancel();
      this.metrics.set(null);
      return;
    }
    this.metricsAnswer.run(this.storage.getMetrics(), {
      next: (metrics) => this.metrics.set(metrics ?? null),
      error: (error) => console.error('Failed to load storage metrics', error),
    });
  }

  /** With `atOnce` (another folder or organization) the loading state shows at once. */
  loadPage(page: number, atOnce = false): void {
    if (!this.organizationId()) return;
    this.listLoad.start(atOnce);
    this.listAnswer.run(
      this.storage.listFiles(
        this.selectedCategory(),
        this.searchQuery(),
        page,
        PAGE_SIZE,
        this.activeFolder()?.id ?? null,
      ),
      {
        next: (answer) => {
          const { rows: data, total, totalPages, page: answered } = readPage(answer);
          const last = lastPageInstead(page, data.length, total, totalPages);
          if (last !== null) {
            this.loadPage(last);
            return;
          }
          this.previews.releaseAll();
          this.files.set(data);
          this.totalFiles.set(total);
          this.page.set(answered ?? page);
          this.totalPages.set(totalPages);
          this.listLoad.done();
          this.filesLoadFailed.set(false);
          if (this.viewMode() === 'gallery') this.previews.load(data);
        },
        error: () => {
          this.listLoad.done();
          this.filesLoadFailed.set(true);
        },
      },
    );
  }

  refresh(): void {
    this.loadMetrics();
    this.loadPage(this.page());
  }

  setSearch(text: string): void {
    this.searchQuery.set(text);
    this.loadPage(1);
  }

  setCategory(category: CategoryFilter): void {
    this.selectedCategory.set(category);
    this.loadPage(1);
  }

  setView(mode: ViewMode): void {
    if (mode === this.viewMode()) return;
    this.viewMode.set(mode);
    if (mode === 'gallery') this.previews.load(this.files());
  }

  // Folder navigation: each step starts the folder over on page 1 without filters.
  open(folder: StorageFile): void {
    if (!folder.is_folder) return;
    this.goTo(openFolder(this.position(), folder));
  }

  goToTop(): void {
    this.goTo(topPosition);
  }

  goToBreadcrumb(index: number): void {
    this.goTo(breadcrumbStep(this.position(), index));
  }

  goBack(): void {
    this.goTo(backStep(this.position()));
  }

  private goTo(position: FolderPosition): void {
    this.position.set(position);
    this.page.set(1);
    this.searchQuery.set('');
    this.selectedCategory.set('all');
    this.loadPage(1, true);
  }

  openFolderDialog(): void {
    this.folderName.set('');
    this.isFolderDialogOpen.set(true);
  }

  createFolder(): void {
    if (this.folderBusy()) return;
    const name = this.folderName().trim();
    if (!name) {
      this.toast.warning('Informe um nome para a pasta.');
      return;
    }
    this.folderBusy.set(true);
    this.storage.createFolder(name, this.activeFolder()?.id ?? null).subscribe({
      next: (folder) => {
        this.folderBusy.set(false);
        this.isFolderDialogOpen.set(false);
        this.folderName.set('');
        this.toast.success(storageTexts.folderCreated(folder?.original_name ?? name));
        this.loadPage(1);
      },
      error: (error) => {
        this.folderBusy.set(false);
        this.toast.error(apiErrorText(error, 'Não foi possível criar a pasta.'));
      },
    });
  }

  openMoveDialog(item: StorageFile): void {
    this.fileToMove.set(item);
    this.moveDestinationId.set(item.folder_id ? String(item.folder_id) : '');
    this.moveDestinations.set([]);
    this.moveDestinationsLoading.set(true);
    this.isMoveDialogOpen.set(true);
    this.foldersAnswer.run(this.storage.listFolders(), {
      next: (folders) => {
        this.moveDestinations.set(allowedDestinations(folders, String(item.id)));
        this.moveDestinationsLoading.set(false);
      },
      error: () => {
        this.moveDestinationsLoading.set(false);
        this.toast.error('Não foi possível carregar as pastas de destino.');
      },
    });
  }

  closeMoveDialog(): void {
    if (this.isMoving()) return;
    this.foldersAnswer.cancel();
    this.isMoveDialogOpen.set(false);
    this.fileToMove.set(null);
  }

  confirmMove(): void {
    const item = this.fileToMove();
    if (item) this.move(item, this.moveDestinationId(), true);
  }

  /** Moves an item; null or empty is the top. Where it already lies, nothing is sent. */
  move(item: StorageFile, destination: string | null, fromDialog = false): void {
    if (this.isMoving()) return;
    const target = destination ? String(destination) : null;
    const current = item.folder_id ? String(item.folder_id) : null;
    if (target === current || target === String(item.id)) {
      if (fromDialog) this.closeMoveDialog();
      return;
    }
    this.isMoving.set(true);
    this.storage.moveFile(item.id, target).subscribe({
      next: () => {
        this.isMoving.set(false);
        if (fromDialog) this.closeMoveDialog();
        this.toast.success(storageTexts.moved(item.original_name));
        this.loadPage(this.page());
      },
      error: (error) => {
        this.isMoving.set(false);
        this.toast.error(apiErrorText(error, 'Não foi possível mover este item.'));
      },
    });
  }

  // Dragging an entry of the page onto a folder or onto "Todos os arquivos".
  startDrag(item: StorageFile): void {
    this.draggedFile.set(item);
  }

  endDrag(): void {
    this.draggedFile.set(null);
    this.dragDestinationId.set(null);
  }

  dropOn(target: StorageFile | 'root', draggedId: string | null): void {
    const dragged =
      this.draggedFile() ??
      (draggedId ? (this.files().find((f) => String(f.id) === draggedId) ?? null) : null);
    this.endDrag();
    if (!dragged) return;
    if (target === 'root') {
      this.move(dragged, null);
      return;
    }
    if (String(dragged.id) === String(target.id)) return;
    this.move(dragged, String(target.id));
  }

  openUploadPanel(): void {
    this.isUploadPanelOpen.set(true);
  }

  closeUploadPanel(): void {
    if (this.uploadBusy()) return;
    this.isUploadPanelOpen.set(false);
    this.isDragOver.set(false);
  }

  upload(file: File | null | undefined): void {
    if (!file || this.uploadBusy()) return;
    const metrics = this.metrics();
    const limit = Number(metrics?.max_file_size_bytes);
    if (metrics && Number.isFinite(limit) && limit > 0 && file.size > limit) {
      const shown = metrics.formatted_max_file_size ?? `${limit} B`;
      this.toast.warning(`O arquivo excede o limite de ${shown} por arquivo.`);
      return;
    }
    this.isUploadPanelOpen.set(true);
    this.uploadBusy.set(true);
    this.uploadFileName.set(file.name);
    this.storage
      .uploadFile(file, 'general', 'attachment', '', this.activeFolder()?.id ?? null)
      .subscribe({
        next: (stored) => {
          this.uploadBusy.set(false);
          this.uploadFileName.set('');
          this.isUploadPanelOpen.set(false);
          this.isDragOver.set(false);
          this.toast.success(storageTexts.uploaded(stored?.original_name ?? file.name));
          this.loadMetrics();
          this.loadPage(1);
        },
        error: (error) => {
          this.uploadBusy.set(false);
          this.uploadFileName.set('');
          this.toast.error(apiErrorText(error, 'Erro ao enviar arquivo.'));
        },
      });
  }

  askDelete(item: StorageFile): void {
    this.fileToDelete.set(item);
  }

  cancelDelete(): void {
    if (!this.deleteBusy()) this.fileToDelete.set(null);
  }

  confirmDelete(): void {
    const item = this.fileToDelete();
    if (!item || this.deleteBusy()) return;
    const isFolder = item.is_folder === true;
    if (!this.online()) {
      const id = String(item.id);
      // Kept with the organization of the moment, so it reaches it after a switch.
      const organizationId = this.organizationId();
      this.sync.enqueue({
        resource: 'storage',
        method: 'DELETE',
        recordId: id,
        url: `/api/v1/storage/files/${encodeURIComponent(id)}`,
        label: storageTexts.queuedLabel(isFolder, item.original_name),
        body: { fileId: id, name: item.original_name },
        ...(organizationId ? { organizationId } : {}),
      });
      this.files.update((list) => list.filter((f) => String(f.id) !== id));
      this.totalFiles.update((total) => Math.max(0, total - 1));
      this.fileToDelete.set(null);
      this.toast.info(storageTexts.queuedToast(item.original_name));
      // The last entry of a later page is gone: the page before it still exists.
      if (this.files().length === 0 && this.page() > 1) this.loadPage(this.page() - 1);
      return;
    }
    this.deleteBusy.set(true);
    this.storage.deleteFile(item.id).subscribe({
      next: () => {
        this.deleteBusy.set(false);
        this.fileToDelete.set(null);
        this.toast.success(
          isFolder
            ? storageTexts.folderDeleted(item.original_name)
            : storageTexts.fileDeleted(item.original_name),
        );
        this.loadMetrics();
        this.loadPage(this.page());
      },
      error: (error) => {
        this.deleteBusy.set(false);
        this.toast.error(apiErrorText(error, 'Erro ao excluir arquivo.'));
      },
    });
  }

  download(file: StorageFile): void {
    if (file.is_folder) return;
    const name = file.original_name ?? 'arquivo';
    this.toast.info(`Iniciando download de ${name}...`);
    this.storage.downloadFile(file).subscribe({
      next: (blob) => saveBlob(blob, name),
      error: () => this.toast.error('Não foi possível baixar o arquivo.'),
    });
  }

  async computeInventory(): Promise<void> {
    const newest = this.inventoryAnswer.begin();
    this.offlineInfo.update((info) => ({ ...info, loading: true }));
    const info = await computeInventory({
      local: () => pageStorage(),
      session: () => pageStorage('sessionStorage'),
      caches: () => (typeof caches === 'undefined' ? null : caches),
      estimate: () => globalThis.navigator?.storage?.estimate?.(),
      queueText: () => pageStorage()?.getItem(SYNC_QUEUE_STORAGE_KEY) ?? null,
      pendingCount: this.sync.pendingCount(),
    });
    if (newest()) this.offlineInfo.set(info);
  }

  async clearEntry(name: 'cacheAPI' | 'sessionStorage'): Promise<void> {
    try {
      if (name === 'cacheAPI') {
        if (typeof caches !== 'undefined') {
          for (const key of await caches.keys()) await caches.delete(key);
          this.toast.success('Cache de rede limpo com sucesso.');
        }
      } else {
        pageStorage('sessionStorage')?.clear();
        this.toast.success('Dados de sessão removidos.');
      }
    } catch {
      this.toast.error('Não foi possível limpar este cache.');
    }
    await this.computeInventory();
  }
}
