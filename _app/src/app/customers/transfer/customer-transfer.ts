// Rules of the import and export dialog: messages, progress and the job's end.
import { TransferJob } from '../../core/api/customer.models';
import { readApiError } from '../../core/api/api-error';

export type TransferMode = 'import' | 'export';
export type TransferFormat = 'csv' | 'xlsx' | 'json';
export type TransferStep = 'form' | 'running' | 'done' | 'failed';

export const transferFormats: readonly { value: TransferFormat; label: string }[] = [
  { value: 'csv', label: 'CSV' },
  { value: 'xlsx', label: 'Excel' },
  { value: 'json', label: 'JSON' },
];

export const transferPollInterval = 2000;
/** A job whose figures have not moved for this long is given up. */
export const transferStallLimit = 5 * 60 * 1000;

const n = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export function isRunning(job: TransferJob | null | undefined): boolean {
  return job?.status === 'pending' || job?.status === 'processing';
}

export function transferProgress(job: TransferJob | null | undefined): number {
  const total = n(job?.total_records);
  if (total === 0) return 0;
  return Math.min(100, Math.round((n(job?.processed_records) / total) * 100));
}

export function processedLine(job: TransferJob | null | undefined): string {
  return `${n(job?.processed_records)} de ${n(job?.total_records)} registro(s) processados.`;
}

export interface TransferEnd {
  outcome: 'finish' | 'fail';
  /** A finished import with rows in error is told as a warning, not a success. */
  tone: 'success' | 'warning' | 'error';
  message: string;
}

export function transferEnd(mode: TransferMode, job: TransferJob): TransferEnd {
  if (mode === 'import') {
    if (job.status === 'completed') {
      return {
        outcome: 'finish',
        tone: n(job.error_records) > 0 ? 'warning' : 'success',
        message: `Importação concluída: ${n(job.success_records)} de ${n(job.total_records)} registros.`,
      };
    }
    return {
      outcome: 'fail',
      tone: 'error',
      message: `A importação falhou com ${n(job.error_records)} erro(s).`,
    };
  }
  if (job.status === 'completed') {
    return {
      outcome: 'finish',
      tone: 'success',
      message: `Exportação pronta: ${n(job.total_records)} registro(s).`,
    };
  }
  return { outcome: 'fail', tone: 'error', message: 'A exportação falhou.' };
}

/** A job's figures, to tell progress from a stall. */
export function progressMark(job: TransferJob | null | undefined): string {
  return `${job?.status}|${n(job?.processed_records)}|${n(job?.success_records)}|${n(job?.error_records)}`;
}

/** The dialog's error text: body text, its message, its error, the error's message, the fallback. */
export function transferErrorText(error: unknown, fallback: string): string {
  const reading = readApiError(error);
  return reading.text ?? reading.message ?? reading.error ?? reading.own ?? fallback;
}

export function downloadName(jobId: unknown, format: TransferFormat): string {
  return `clientes_${String(jobId)}.${format}`;
}
