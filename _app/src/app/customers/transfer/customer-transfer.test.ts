import { HttpErrorResponse } from '@angular/common/http';
import { describe, expect, it } from 'vitest';
import {
  downloadName,
  processedLine,
  transferEnd,
  transferErrorText,
  transferProgress,
} from './customer-transfer';

describe('transfer rules', () => {
  it.each<[string, object, number, string]>([
    [
      'a quarter',
      { total_records: 200, processed_records: 50 },
      25,
      '50 de 200 registro(s) processados.',
    ],
    ['no total', { total_records: 0, processed_records: 9 }, 0, '9 de 0 registro(s) processados.'],
    ['no figures', {}, 0, '0 de 0 registro(s) processados.'],
    [
      'more than all',
      { total_records: 10, processed_records: 12 },
      100,
      '12 de 10 registro(s) processados.',
    ],
  ])('progress: %s', (_, job, progress, line) => {
    expect(transferProgress({ id: 1, status: 'processing', ...job })).toBe(progress);
    expect(processedLine({ id: 1, status: 'processing', ...job })).toBe(line);
  });

  it.each<[string, 'import' | 'export', object, string, string, string]>([
    [
      'import done',
      'import',
      { status: 'completed', success_records: 8, total_records: 8 },
      'finish',
      'success',
      'Importação concluída: 8 de 8 registros.',
    ],
    [
      'import done with errors',
      'import',
      { status: 'completed', success_records: 6, error_records: 2, total_records: 8 },
      'finish',
      'warning',
      'Importação concluída: 6 de 8 registros.',
    ],
    [
      'import failed',
      'import',
      { status: 'failed', error_records: 3 },
      'fail',
      'error',
      'A importação falhou com 3 erro(s).',
    ],
    [
      'unknown status',
      'import',
      { status: 'weird' },
      'fail',
      'error',
      'A importação falhou com 0 erro(s).',
    ],
    [
      'export done',
      'export',
      { status: 'completed', total_records: 42 },
      'finish',
      'success',
      'Exportação pronta: 42 registro(s).',
    ],
    ['export failed', 'export', { status: 'failed' }, 'fail', 'error', 'A exportação falhou.'],
  ])('end: %s', (_, mode, job, outcome, tone, message) => {
    expect(transferEnd(mode, { id: 1, status: '', ...job })).toEqual({ outcome, tone, message });
  });

  it.each<[string, unknown, string]>([
    ['text body', new HttpErrorResponse({ status: 400, error: 'Arquivo vazio' }), 'Arquivo vazio'],
    [
      'body message',
      new HttpErrorResponse({ status: 400, error: { message: 'Formato inválido' } }),
      'Formato inválido',
    ],
    [
      'body error',
      new HttpErrorResponse({ status: 400, error: { error: 'file_too_large' } }),
      'file_too_large',
    ],
    [
      'HTML page and client summary',
      new HttpErrorResponse({
        status: 502,
        error: '<html><body>Bad gateway</body></html>',
        url: '/x',
      }),
      'Falhou.',
    ],
    [
      'host error',
      new Error('Falha ao acessar http://x: recusada'),
      'Falha ao acessar http://x: recusada',
    ],
  ])('error text: %s', (_, error, text) => expect(transferErrorText(error, 'Falhou.')).toBe(text));

  it('names the download after the job and format', () => {
    expect(downloadName(42, 'xlsx')).toBe('clientes_42.xlsx');
  });
});
