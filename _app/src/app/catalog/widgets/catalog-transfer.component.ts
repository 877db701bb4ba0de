import '../../../i18n/modules/products.copy';
import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  inject,
  input,
  output,
  signal,
  untracked,
} from '@angular/core';
import { CatalogApiService } from '../../core/api/catalog-api.service';
import {
  CatalogFilters,
  CatalogKind,
  DuplicateStrategy,
  TransferColumn,
  TransferPreview,
  TransferResult,
} from '../../core/api/catalog.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { ToastService } from '../../core/toast/toast.service';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { formatBytes } from '../../shared/format';
import { RegistryTransferPreviewComponent } from '../../shared/registry/registry-transfer-preview.component';
import { saveBlob } from '../../shared/utils/save-blob';
import { exportFileName, fileBaseKey } from './catalog-transfer';

/** CSV import (preview, then import) and export (chosen columns, page filters). */
@Component({
  selector: 'app-catalog-transfer',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    DialogComponent,
    DialogActionsComponent,
    ButtonComponent,
    RegistryTransferPreviewComponent,
  ],
  templateUrl: './catalog-transfer.component.html',
  styleUrls: [
    '../../shared/registry/registry-transfer-columns.css',
    './catalog-transfer.component.css',
  ],
})
export class CatalogTransferComponent {
  readonly mode = input.required<'import' | 'export'>();
  readonly kind = input.required<CatalogKind>();
  readonly filters = input<CatalogFilters>({});
  readonly applied = output<void>();
  readonly closed = output<void>();

  private readonly api = inject(CatalogApiService);
  private readonly toast = inject(ToastService);
  protected readonly t = inject(I18nService).copy('products');
  protected readonly fileSize = formatBytes;

  protected readonly busy = signal(false);
  protected readonly file = signal<File | null>(null);
  protected readonly preview = signal<TransferPreview | null>(null);
  protected readonly strategy = signal<DuplicateStrategy>('skip');
  protected readonly result = signal<TransferResult | null>(null);
  protected readonly columns = signal<TransferColumn[]>([]);
  protected readonly selected = signal<ReadonlySet<string>>(new Set());
  protected readonly columnsLoading = signal(false);

  protected readonly selectedCount = computed(
    () => this.columns().filter((c) => this.selected().has(c.key)).length,
  );
  private readonly fileBase = computed(() => this.t(fileBaseKey(this.kind())));
  protected readonly confirmKey = computed(() => {
    if (this.mode() === 'export') return 'transfer.downloadCsv';
    return this.result() ? 'transfer.close' : 'transfer.importRecords';
  });

  constructor() {
    effect(() => {
      if (this.mode() !== 'export') return;
      const kind = this.kind();
      untracked(() => this.loadColumns(kind));
    });
  }

  private loadColumns(kind: CatalogKind): void {
    this.columnsLoading.set(true);
    this.api.transferColumns(kind).subscribe({
      next: (answer) => {
        const columns = answer.data ?? [];
        this.columns.set(columns);
        this.selected.set(new Set(columns.map((c) => c.key)));
        this.columnsLoading.set(false);
      },
      error: () => {
        this.columnsLoading.set(false);
        this.toast.error(this.t('transfer.columnsError'));
      },
    });
  }

  protected close(): void {
    if (this.busy()) return;
    this.closed.emit();
  }

  /** The footer's one confirm: import, then close once imported; or export. */
  protected confirm(): void {
    if (this.mode() === 'export') this.runExport();
    else if (this.result()) this.close();
    else this.runImport();
  }

  protected choose(event: Event): void {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0] ?? null;
    input.value = '';
    if (!file || this.busy()) return;
    this.file.set(file);
    this.preview.set(null);
    this.result.set(null);
    this.busy.set(true);
    this.api.previewImport(this.kind(), file).subscribe({
      next: (preview) => {
        this.busy.set(false);
        this.preview.set(preview);
      },
      error: () => {
        this.busy.set(false);
        this.file.set(null);
        this.toast.error(this.t('transfer.readError'));
      },
    });
  }

  protected runImport(): void {
    const file = this.file();
    if (!file || !this.preview() || this.busy()) return;
    this.busy.set(true);
    this.api.importCSV(this.kind(), file, this.strategy()).subscribe({
      next: (answer) => {
        this.busy.set(false);
        this.result.set(answer.data ?? {});
        this.applied.emit();
      },
      error: () => {
        this.busy.set(false);
        this.toast.error(this.t('transfer.importError'));
      },
    });
  }

  protected downloadTemplate(): void {
    if (this.busy()) return;
    this.busy.set(true);
    this.api.downloadTemplate(this.kind()).subscribe({
      next: (blob) => {
        this.busy.set(false);
        saveBlob(blob, `modelo-${this.fileBase()}.csv`);
      },
      error: () => {
        this.busy.set(false);
        this.toast.error(this.t('transfer.templateError'));
      },
    });
  }

  protected toggleColumn(key: string, on: boolean): void {
    const next = new Set(this.selected());
    if (on) next.add(key);
    else next.delete(key);
    this.selected.set(next);
  }

  protected selectAll(on: boolean): void {
    this.selected.set(new Set(on ? this.columns().map((c) => c.key) : []));
  }

  protected runExport(): void {
    const keys = this.columns()
      .map((c) => c.key)
      .filter((k) => this.selected().has(k));
    if (keys.length === 0 || this.busy()) return;
    this.busy.set(true);
    const f = this.filters();
    const filters: CatalogFilters = {
      search: f.search?.trim() || undefined,
      categoryId: f.categoryId ?? undefined,
      status: f.status || undefined,
      lowStock: !!f.lowStock,
    };
    this.api.exportCSV(this.kind(), filters, keys).subscribe({
      next: (blob) => {
        this.busy.set(false);
        saveBlob(blob, exportFileName(this.fileBase(), new Date()));
        this.closed.emit();
      },
      error: () => {
        this.busy.set(false);
        this.toast.error(this.t('transfer.exportError'));
      },
    });
  }

  protected previewHeaders(): string[] {
    return this.preview()?.headers ?? [];
  }
}
