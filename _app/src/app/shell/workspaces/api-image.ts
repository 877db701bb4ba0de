import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { firstValueFrom } from 'rxjs';

import { isOwnApiUrl } from '../../core/http/api-url';

/**
 * Images served by the API need the session's credentials, and inside the host an `<img>`
 * with a relative `/api/` address would be answered by the page's own files: such images
 * are fetched through the HTTP client and shown as object URLs. Others pass unchanged.
 */
export function needsApiFetch(url: string | null | undefined): boolean {
  return !!url && !/^(data|blob):/i.test(url) && isOwnApiUrl(url);
}

@Injectable({ providedIn: 'root' })
export class ApiImageService {
  private readonly http = inject(HttpClient);
  // One fetch per address for the page's life; logos are few and small.
  private readonly cache = new Map<string, Promise<string | null>>();

  /** An address an `<img>` can show, or null when the image cannot be read. */
  resolve(url: string | null | undefined): Promise<string | null> {
    if (!url) return Promise.resolve(null);
    if (!needsApiFetch(url)) return Promise.resolve(url);
    let pending = this.cache.get(url);
    if (!pending) {
      pending = firstValueFrom(this.http.get(url, { responseType: 'blob' })).then(
        (blob) => URL.createObjectURL(blob),
        () => {
          this.cache.delete(url);
          return null;
        },
      );
      this.cache.set(url, pending);
    }
    return pending;
  }
}
