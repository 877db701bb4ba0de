import { TestBed } from '@angular/core/testing';

import { I18nService } from '../i18n/i18n.service';
import { ToastService } from '../toast/toast.service';
import { DOWNLOAD_FAILED_EVENT, reportFailedDownloads } from './download-failures';

describe('reportFailedDownloads', () => {
  it.each([
    [{ name: 'relatorio.csv' }, 'O arquivo "relatorio.csv" não foi salvo na pasta de downloads.'],
    [{ name: '' }, 'O arquivo "download" não foi salvo na pasta de downloads.'],
    [null, 'O arquivo "download" não foi salvo na pasta de downloads.'],
  ])('a failed save with %j shows an error toast', async (detail, message) => {
    TestBed.inject(I18nService).setLocale('pt-BR');
    const target = new EventTarget();
    const toast = TestBed.inject(ToastService);
    const error = vi.spyOn(toast, 'error');
    TestBed.runInInjectionContext(() => reportFailedDownloads(target));
    target.dispatchEvent(new CustomEvent(DOWNLOAD_FAILED_EVENT, { detail }));
    await vi.waitFor(() => expect(error.mock.calls).toEqual([[message, 'Download não salvo']]));
  });

  it('speaks the language of the moment', async () => {
    TestBed.inject(I18nService).setLocale('es');
    const target = new EventTarget();
    const error = vi.spyOn(TestBed.inject(ToastService), 'error');
    TestBed.runInInjectionContext(() => reportFailedDownloads(target));
    target.dispatchEvent(new CustomEvent(DOWNLOAD_FAILED_EVENT, { detail: { name: 'a.csv' } }));
    await vi.waitFor(() =>
      expect(error.mock.calls).toEqual([
        ['El archivo "a.csv" no se guardó en la carpeta de descargas.', 'Descarga no guardada'],
      ]),
    );
  });
});
