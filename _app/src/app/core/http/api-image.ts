import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { firstValueFrom } from 'rxjs';

import { isOwnApiUrl } from './api-url';

/**
 * Images served by the API need the session's credentials, and inside the host an `<img>`
 * with a relative `/api/` address would be answered by the page's own files: such images
 * are fetched through the HTTP client and shown as object URLs. Others pass unchanged.
 */
export function needsApiFetch(url: string | null | undefined): boolean {
  return !!url && !/^(data|blob):/i.test(url) && isOwnApiUrl(url);
}

/** An image as long as its user shows it: `release` once it leaves the screen. */
export interface ApiImage {
  /** An address an `<img>` can show, or null when the image cannot be read. */
  readonly shown: Promise<string | null>;
  readonly release: () => void;
}

interface Entry {
  readonly shown: Promise<string | null>;
  users: number;
  /** Dropped from the cache: its object URL goes as soon as it exists. */
  dropped: boolean;
}

/** Images no screen shows any more that stay fetched, for a page that is opened again soon. */
export const SPARE_API_IMAGES = 8;

const noRelease = () => undefined;

@Injectable({ providedIn: 'root' })
export class ApiImageService {
  private readonly http = inject(HttpClient);
  // One fetch per address while some screen shows it; each object URL is revoked once it is
  // no longer shown and has left the spare ones, so a day of changing logos and avatars does
  // not keep every picture it ever saw.
  private readonly entries = new Map<string, Entry>();
  // Unused addresses, the longest unused first.
  private readonly spare = new Set<string>();

  use(url: string | null | undefined): ApiImage {
    if (!url) return { shown: Promise.resolve(null), release: noRelease };
    if (!needsApiFetch(url)) return { shown: Promise.resolve(url), release: noRelease };
    const entry = this.entries.get(url) ?? this.fetch(url);
    entry.users++;
    this.spare.delete(url);
    let held = true;
    return {
      shown: entry.shown,
      release: () => {
        if (!held) return;
        held = false;
        this.release(url, entry);
      },
    };
  }

  private fetch(url: string): Entry {
    const entry: Entry = {
      users: 0,
      dropped: false,
      shown: firstValueFrom(this.http.get(url, { responseType: 'blob' })).then(
        (blob) => {
          const objectUrl = URL.createObjectURL(blob);
          if (!entry.dropped) return objectUrl;
          URL.revokeObjectURL(objectUrl);
          return null;
        },
        () => {
          // A failed image is asked again by its next user.
          this.forget(url, entry);
          return null;
        },
      ),
    };
    this.entries.set(url, entry);
    return entry;
  }

  private release(url: string, entry: Entry): void {
    entry.users--;
    if (entry.users > 0 || this.entries.get(url) !== entry) return;
    this.spare.add(url);
    for (const oldest of this.spare) {
      if (this.spare.size <= SPARE_API_IMAGES) break;
      const old = this.entries.get(oldest);
      if (old) this.drop(oldest, old);
    }
  }

  private drop(url: string, entry: Entry): void {
    this.forget(url, entry);
    entry.dropped = true;
    void entry.shown.then((objectUrl) => {
      if (objectUrl) URL.revokeObjectURL(objectUrl);
    });
  }

  private forget(url: string, entry: Entry): void {
    if (this.entries.get(url) !== entry) return;
    this.entries.delete(url);
    this.spare.delete(url);
  }
}
