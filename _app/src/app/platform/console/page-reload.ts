import { DOCUMENT } from '@angular/common';
import { InjectionToken, inject } from '@angular/core';

/** Loads the application anew at a path: a full page load, not a route change. */
export const PAGE_RELOAD = new InjectionToken<(path: string) => void>('PAGE_RELOAD', {
  providedIn: 'root',
  factory: () => {
    const doc = inject(DOCUMENT);
    return (path: string) => doc.defaultView?.location.assign(path);
  },
});
