import { Injector, inject } from '@angular/core';

import type { I18nService } from './i18n.service';

/**
 * The translation service on first need. Page-wide listeners of the first page use it, so the
 * dictionaries come with the chunk that first needs them rather than with the first paint.
 */
export function lazyI18n(): () => Promise<I18nService> {
  const injector = inject(Injector);
  return () => import('./i18n.service').then(({ I18nService }) => injector.get(I18nService));
}
