import {
  ChangeDetectionStrategy,
  Component,
  ElementRef,
  computed,
  inject,
  output,
  signal,
  viewChild,
} from '@angular/core';

import { IconComponent } from '../shared/components/icon/icon.component';
import {
  type CategoryFilter,
  type ViewMode,
  categoryOptions,
  viewOptions,
} from './storage-categories';
import { StorageFilesStore } from './storage-files.store';

/** Search, the category filter, the view menu, a new folder and the upload button. */
@Component({
  selector: 'app-storage-toolbar',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  host: { '(document:click)': 'onDocumentClick($event)' },
  template: `
    <div class="toolbar">
      <label class="search search-frame">
        <span class="sr-only">Buscar por nome do arquivo</span>
        <app-icon name="search" />
        <input
          type="search"
          placeholder="Buscar por nome do arquivo…"
          [value]="store.searchQuery()"
          (input)="store.setSearch($any($event.target).value)"
        />
      </label>
      <div class="menu" #filters>
        <button
          type="button"
          class="secondary-action tool"
          [class.active]="isFiltersOpen()"
          [attr.aria-expanded]="isFiltersOpen()"
          (click)="toggleFilters()"
        >
          Filtros ⌄
          @if (activeFilters()) {
            <span class="badge">{{ activeFilters() }}</span>
          }
        </button>
        @if (isFiltersOpen()) {
          <div class="panel" role="group" aria-label="Filtros de arquivos">
            <label class="field">
              <span>Tipo de arquivo</span>
              <select
                [value]="store.selectedCategory()"
                (change)="setCategory($any($event.target).value)"
              >
                @for (option of categories(); track option.value) {
                  <option
                    [value]="option.value"
                    [selected]="option.value === store.selectedCategory()"
                  >
                    {{ option.label }} ({{ option.count }})
                  </option>
                }
              </select>
            </label>
            <button
              type="button"
              class="clear"
              [disabled]="!activeFilters()"
              (click)="setCategory('all')"
            >
              Limpar filtros
            </button>
          </div>
        }
      </div>
      <div class="menu" #viewMenu>
        <button
          type="button"
          class="secondary-action tool"
          [class.active]="isViewOpen()"
          [attr.aria-expanded]="isViewOpen()"
          (click)="toggleView()"
        >
          <app-icon name="grid" /> Visualização
        </button>
        @if (isViewOpen()) {
          <div class="panel" role="menu" aria-label="Modo de visualização">
            <p class="panel-title">VISUALIZAÇÃO</p>
            @for (option of views; track option.value) {
              <button
                type="button"
                role="menuitemradio"
                class="view-option"
                [attr.aria-checked]="store.viewMode() === option.value"
                (click)="chooseView(option.value)"
              >
                <app-icon [name]="option.icon" /> {{ option.label }}
              </button>
            }
          </div>
        }
      </div>
      <button type="button" class="secondary-action tool" (click)="store.openFolderDialog()">
        <app-icon name="folder" /> Nova pasta
      </button>
      <button type="button" class="secondary-action tool primary" (click)="uploadRequested.emit()">
        <app-icon name="upload" /> Enviar arquivo
      </button>
    </div>
  `,
  styleUrl: './storage-toolbar.component.css',
})
export class StorageToolbarComponent {
  protected readonly store = inject(StorageFilesStore);
  readonly uploadRequested = output<void>();

  protected readonly isFiltersOpen = signal(false);
  protected readonly isViewOpen = signal(false);
  protected readonly categories = computed(() => categoryOptions(this.store.metrics()));
  protected readonly activeFilters = computed(() =>
    this.store.selectedCategory() === 'all' ? 0 : 1,
  );
  protected readonly views = viewOptions;

  private readonly filtersBox = viewChild<ElementRef<HTMLElement>>('filters');
  private readonly viewsBox = viewChild<ElementRef<HTMLElement>>('viewMenu');

  protected toggleFilters(): void {
    this.isFiltersOpen.update((open) => !open);
    this.isViewOpen.set(false);
  }

  protected toggleView(): void {
    this.isViewOpen.update((open) => !open);
    this.isFiltersOpen.set(false);
  }

  protected setCategory(value: string): void {
    this.store.setCategory(value as CategoryFilter);
  }

  protected chooseView(mode: ViewMode): void {
    this.isViewOpen.set(false);
    this.store.setView(mode);
  }

  protected onDocumentClick(event: MouseEvent): void {
    const target = event.target as Node | null;
    if (!target) return;
    if (this.isFiltersOpen() && !this.filtersBox()?.nativeElement.contains(target)) {
      this.isFiltersOpen.set(false);
    }
    if (this.isViewOpen() && !this.viewsBox()?.nativeElement.contains(target)) {
      this.isViewOpen.set(false);
    }
  }
}
