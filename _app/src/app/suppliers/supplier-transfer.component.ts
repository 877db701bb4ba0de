import {
  ChangeDetectionStrategy,
  Component,
  computed,
  inject,
  input,
  output,
  signal,
} from '@angular/core';

import type {
  DuplicateStrategy,
  TransferPreview,
  TransferResult,
} from '../core/api/catalog.models';
import { SuppliersApiService } from '../core/api/suppliers-api.service';
import { ToastService } from '../core/toast/toast.service';
import { ButtonComponent } from '../shared/components/button/button.component';
import { DialogActionsComponent } from '../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../shared/components/dialog/dialog.component';
import { formatBytes } from '../shared/format';
import { RegistryTransferPreviewComponent } from '../shared/registry/registry-transfer-preview.component';
import { saveBlob } from '../shared/utils/save-blob';

/** Supplier import (template, preview, apply) and export as CSV. */
@Component({
  selector: 'app-supplier-transfer',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    ButtonComponent,
    DialogComponent,
    DialogActionsComponent,
    RegistryTransferPreviewComponent,
  ],
  templateUrl: './supplier-transfer.component.html',
  styles: `
    .transfer-footer {
      flex: 1;
    }
    .left {
      margin-right: auto;
    }
    .picker-input {
      position: absolute;
      width: 1px;
      height: 1px;
      opacity: 0;
    }
    .field-label {
      font-size: var(--text-xs);
      font-weight: 700;
      color: var(--muted);
    }
    select {
      width: 100%;
    }
  `,
})
export class SupplierTransferComponent {
  private readonly api = inject(SuppliersApiService);
  private readonly toast = inject(ToastService);
  readonly mode = input.required<'import' | 'export'>();
  readonly applied = output<void>();
  readonly closed = output<void>();

  protected readonly file = signal<File | null>(null);
  protected readonly preview = signal<TransferPreview | null>(null);
  protected readonly result = signal<TransferResult | null>(null);
  protected readonly strategy = signal<DuplicateStrategy>('skip');
  protected readonly busy = signal(false);

  protected readonly isImport = computed(() => this.mode() === 'import');
  protected readonly fileSize = computed(() => {
    const file = this.file();
    return file ? formatBytes(file.size) : 'CSV · use o modelo do botão abaixo';
  });
  protected readonly headers = computed(() => {
    const headers = this.preview()?.headers;
    return Array.isArray(headers) ? headers : [];
  });
  protected readonly rows = computed(() => {
    const rows = this.preview()?.preview;
    return Array.isArray(rows) ? rows : [];
  });
  protected readonly resultLine = computed(() => {
    const r = this.result();
    if (!r) return '';
    const errors = Array.isArray(r.errors) ? r.errors.length : 0;
    return `${r.created ?? 0} criado(s) · ${r.updated ?? 0} atualizado(s) · ${r.skipped ?? 0} ignorado(s) · ${errors} erro(s)`;
  });
  protected readonly closeLabel = computed(() =>
    this.result() || !this.isImport() ? 'Fechar' : 'Cancelar',
  );

  protected choose(input: HTMLInputElement): void {
    const file = input.files?.[0] ?? null;
    input.value = '';
    if (!file) return;
    this.file.set(file);
    this.preview.set(null);
    this.result.set(null);
    this.busy.set(true);
    this.api.previewImport(file).subscribe({
      next: (preview) => {
        this.busy.set(false);
        this.preview.set(preview ?? null);
      },
      error: () => {
        this.busy.set(false);
        this.preview.set(null);
        this.toast.error('CSV inválido.');
      },
    });
  }

  protected runImport(): void {
    const file = this.file();
    if (!file || !this.preview() || this.busy()) return;
    this.busy.set(true);
    this.api.importCSV(file, this.strategy()).subscribe({
      next: (answer) => {
        this.busy.set(false);
        this.result.set(answer?.data ?? {});
        this.applied.emit();
      },
      error: () => {
        this.busy.set(false);
        this.toast.error('Não foi possível importar fornecedores.');
      },
    });
  }

  protected downloadTemplate(): void {
    this.api.downloadTemplate().subscribe({
      next: (blob) => saveBlob(blob, 'modelo-fornecedores.csv'),
      error: () => this.toast.error('Não foi possível baixar o modelo.'),
    });
  }

  protected runExport(): void {
    if (this.busy()) return;
    this.busy.set(true);
    this.api.exportCSV().subscribe({
      next: (blob) => {
        this.busy.set(false);
        saveBlob(blob, 'fornecedores.csv');
        this.closed.emit();
      },
      error: () => {
        this.busy.set(false);
        this.toast.error('Não foi possível exportar fornecedores.');
      },
    });
  }

  protected close(): void {
    if (!this.busy()) this.closed.emit();
  }
}
