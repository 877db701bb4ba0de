import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  inject,
  input,
  output,
  signal,
} from '@angular/core';
import { Observable } from 'rxjs';
import { ExportColumn, TransferJob } from '../../core/api/customer.models';
import { CustomersApiService } from '../../core/api/customers-api.service';
import { ToastService } from '../../core/toast/toast.service';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { formatKibibytes } from '../../shared/format/number';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { RegistryTransferPreviewComponent } from '../../shared/registry/registry-transfer-preview.component';
import { saveBlob } from '../../shared/utils/save-blob';
import {
  TransferFormat,
  TransferMode,
  TransferStep,
  downloadName,
  isRunning,
  processedLine,
  progressMark,
  transferEnd,
  transferErrorText,
  transferFormats,
  transferPollInterval,
  transferProgress,
  transferStallLimit,
} from './customer-transfer';

/** Imports a file of customers or exports the base, as server jobs followed every 2 s. */
@Component({
  selector: 'app-customer-transfer',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    ButtonComponent,
    DialogComponent,
    DialogActionsComponent,
    RegistryTransferPreviewComponent,
  ],
  templateUrl: './customer-transfer.component.html',
  styleUrls: [
    '../../shared/registry/registry-transfer-columns.css',
    './customer-transfer.component.css',
  ],
})
export class CustomerTransferComponent {
  readonly mode = input<TransferMode>('import');
  readonly filters = input<Record<string, unknown>>({});
  readonly closed = output<void>();
  readonly completed = output<void>();

  private readonly api = inject(CustomersApiService);
  private readonly toast = inject(ToastService);

  protected readonly formats = transferFormats;
  protected readonly format = signal<TransferFormat>('csv');
  protected readonly columns = signal<ExportColumn[]>([]);
  protected readonly selectedColumns = signal<string[]>([]);
  protected readonly columnsLoading = signal(false);
  protected readonly file = signal<File | null>(null);
  protected readonly previewHeaders = signal<string[]>([]);
  protected readonly previewRows = signal<Record<string, string>[]>([]);
  protected readonly previewBusy = signal(false);
  protected readonly step = signal<TransferStep>('form');
  protected readonly busy = signal(false);
  protected readonly importJob = signal<TransferJob | null>(null);
  protected readonly exportJob = signal<TransferJob | null>(null);

  protected readonly isImport = computed(() => this.mode() === 'import');
  protected readonly job = computed(() => (this.isImport() ? this.importJob() : this.exportJob()));
  protected readonly progress = computed(() => transferProgress(this.job()));
  protected readonly processed = computed(() => processedLine(this.job()));
  protected readonly canSubmit = computed(
    () =>
      !this.busy() && (this.isImport() ? this.file() !== null : this.selectedColumns().length > 0),
  );
  protected readonly fileSize = computed(() => {
    const file = this.file();
    return file ? formatKibibytes(file.size) : 'CSV, JSON ou Excel · até 10 MiB';
  });
  protected readonly n = (value: unknown) => (typeof value === 'number' ? value : 0);

  private poll: ReturnType<typeof setInterval> | null = null;
  private readonly statusRequest = new NewestAnswer();
  private lastMark = '';
  private lastProgressAt = 0;

  constructor() {
    queueMicrotask(() => {
      if (!this.isImport()) this.loadColumns();
    });
    inject(DestroyRef).onDestroy(() => this.stopPolling());
  }

  private loadColumns(): void {
    this.columnsLoading.set(true);
    this.api.exportColumns().subscribe({
      next: (columns) => {
        const list = Array.isArray(columns) ? columns : [];
        this.columns.set(list);
        this.selectedColumns.set(list.map((c) => c.key));
        this.columnsLoading.set(false);
      },
      error: () => {
        this.columns.set([]);
        this.columnsLoading.set(false);
        this.toast.error('Não foi possível carregar as colunas de exportação.');
      },
    });
  }

  protected chooseFile(event: Event): void {
    const input = event.target as HTMLInputElement;
    this.file.set(input.files?.[0] ?? null);
    this.previewHeaders.set([]);
    this.previewRows.set([]);
  }

  protected toggleColumn(key: string): void {
    const selected = new Set(this.selectedColumns());
    if (selected.has(key)) selected.delete(key);
    else selected.add(key);
    this.selectedColumns.set(
      this.columns()
        .map((c) => c.key)
        .filter((k) => selected.has(k)),
    );
  }

  protected selectAll(all: boolean): void {
    this.selectedColumns.set(all ? this.columns().map((c) => c.key) : []);
  }

  protected preview(): void {
    const file = this.file();
    if (!file || this.previewBusy()) return;
    this.previewBusy.set(true);
    this.api.previewImport(file).subscribe({
      next: (answer) => {
        this.previewHeaders.set(Array.isArray(answer?.headers) ? answer.headers : []);
        this.previewRows.set(Array.isArray(answer?.preview) ? answer.preview : []);
        this.previewBusy.set(false);
        this.toast.success('Pré-visualização carregada. Revise antes de importar.');
      },
      error: (error: unknown) => {
        this.previewBusy.set(false);
        this.toast.error(transferErrorText(error, 'Não foi possível ler o arquivo.'));
      },
    });
  }

  protected submit(): void {
    if (!this.canSubmit()) return;
    this.busy.set(true);
    this.step.set('running');
    const importing = this.isImport();
    const start: Observable<TransferJob> = importing
      ? this.api.startImport(this.file()!, { format: this.format() })
      : this.api.startExport({
          format: this.format(),
          filters: this.filters(),
          columns: this.selectedColumns(),
        });
    start.subscribe({
      next: (job) => {
        this.keep(job);
        this.busy.set(false);
        this.startPolling(job.id);
      },
      error: (error: unknown) =>
        this.fail(
          transferErrorText(
            error,
            importing
              ? 'Não foi possível iniciar a importação.'
              : 'Não foi possível iniciar a exportação.',
          ),
        ),
    });
  }

  private keep(job: TransferJob): void {
    if (this.isImport()) this.importJob.set(job);
    else this.exportJob.set(job);
  }

  private startPolling(jobId: TransferJob['id']): void {
    this.lastMark = progressMark(this.job());
    this.lastProgressAt = Date.now();
    this.poll = setInterval(() => this.tick(jobId), transferPollInterval);
  }

  private tick(jobId: TransferJob['id']): void {
    const importing = this.isImport();
    if (Date.now() - this.lastProgressAt >= transferStallLimit) {
      this.fail(
        importing ? 'Falha ao acompanhar a importação.' : 'Falha ao acompanhar a exportação.',
      );
      return;
    }
    // A status request still unanswered is dropped for the new one.
    const status = importing ? this.api.importStatus(jobId) : this.api.exportStatus(jobId);
    this.statusRequest.run(status, {
      next: (job) => {
        this.keep(job);
        const mark = progressMark(job);
        if (mark !== this.lastMark) {
          this.lastMark = mark;
          this.lastProgressAt = Date.now();
        }
        if (isRunning(job)) return;
        this.stopPolling();
        const end = transferEnd(importing ? 'import' : 'export', job);
        if (end.outcome === 'fail') {
          this.fail(end.message);
          return;
        }
        this.step.set('done');
        this.busy.set(false);
        if (end.tone === 'warning') this.toast.warning(end.message);
        else this.toast.success(end.message);
        this.completed.emit();
      },
      error: (error: unknown) =>
        this.fail(
          transferErrorText(
            error,
            importing ? 'Falha ao acompanhar a importação.' : 'Falha ao acompanhar a exportação.',
          ),
        ),
    });
  }

  private stopPolling(): void {
    if (this.poll !== null) clearInterval(this.poll);
    this.poll = null;
    this.statusRequest.cancel();
  }

  private fail(message: string): void {
    this.stopPolling();
    this.busy.set(false);
    this.step.set('failed');
    this.toast.error(message);
  }

  protected download(): void {
    const job = this.exportJob();
    if (!job || this.busy()) return;
    this.busy.set(true);
    this.api.downloadExport(job.id).subscribe({
      next: (blob) => {
        saveBlob(blob, downloadName(job.id, this.format()));
        this.busy.set(false);
      },
      error: (error: unknown) => {
        this.busy.set(false);
        this.toast.error(transferErrorText(error, 'Não foi possível baixar o arquivo.'));
      },
    });
  }

  protected close(): void {
    if (this.step() === 'running') return;
    this.stopPolling();
    this.step.set('form');
    this.busy.set(false);
    this.file.set(null);
    this.importJob.set(null);
    this.exportJob.set(null);
    this.previewHeaders.set([]);
    this.previewRows.set([]);
    this.closed.emit();
  }
}
