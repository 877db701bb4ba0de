import { DestroyRef, inject } from '@angular/core';

import { interpolate } from '../i18n/text-lookup';
import { lazyI18n } from '../i18n/lazy-i18n';
import { ToastService } from '../toast/toast.service';

/** What the host raises on the window when it could not save a download. */
export const DOWNLOAD_FAILED_EVENT = 'quorvanta:download-failed';

/** The file's name the host sends along; "download" when it sent none. */
export function failedDownloadName(event: Event): string {
  const name = (event as CustomEvent<{ name?: unknown } | null>).detail?.name;
  return typeof name === 'string' && name !== '' ? name : 'download';
}

/** Tells the user, with an error toast, of every download the host could not save. */
export function reportFailedDownloads(target: EventTarget = window): void {
  const toast = inject(ToastService);
  const i18n = lazyI18n();
  const onFailed = (event: Event) => {
    const name = failedDownloadName(event);
    void i18n().then((service) => {
      const texts = service.app().notifications;
      toast.error(interpolate(texts.downloadNotSaved, { name }), texts.downloadNotSavedTitle);
    });
  };
  target.addEventListener(DOWNLOAD_FAILED_EVENT, onFailed);
  inject(DestroyRef).onDestroy(() => target.removeEventListener(DOWNLOAD_FAILED_EVENT, onFailed));
}
