import { signal } from '@angular/core';
import type { Observable } from 'rxjs';
import type { StorageFile } from '../core/api/storage.models';
import { NewestAnswer } from '../shared/registry/newest-answer';

const MAX_PREVIEWS = 10;

export interface PreviewUrls {
  create(blob: Blob): string;
  revoke(url: string): void;
}

const browserUrls: PreviewUrls = {
  create: (blob) => URL.createObjectURL(blob),
  revoke: (url) => URL.revokeObjectURL(url),
};

/**
 * Object URLs of the listed images for the gallery: each fetched once, all released together.
 * An answer that arrives after a release belongs to a page no longer shown and makes no URL.
 */
export class GalleryPreviews {
  private readonly fetches = new NewestAnswer();
  private readonly pending = new Set<string>();
  // Ids whose bytes proved not to be an image; not fetched again for this page.
  private readonly undecodable = new Set<string>();
  private readonly state = signal<Readonly<Record<string, string>>>({});
  readonly urls = this.state.asReadonly();

  constructor(
    private readonly download: (file: StorageFile) => Observable<Blob>,
    private readonly objectUrls: PreviewUrls = browserUrls,
  ) {}

  load(files: readonly StorageFile[]): void {
    const images = files
      .filter((file) => !file.is_folder && file.category === 'image')
      .slice(0, MAX_PREVIEWS);
    for (const file of images) {
      const id = String(file.id);
      if (this.state()[id] || this.pending.has(id) || this.undecodable.has(id)) continue;
      this.pending.add(id);
      this.fetches.add(this.download(file), {
        next: (blob) => {
          this.pending.delete(id);
          const url = this.objectUrls.create(blob);
          this.state.update((urls) => ({ ...urls, [id]: url }));
        },
        error: () => this.pending.delete(id),
      });
    }
  }

  /** A preview the browser cannot decode: its URL goes, and the entry shows its icon. */
  drop(id: string): void {
    const url = this.state()[id];
    if (!url) return;
    this.objectUrls.revoke(url);
    this.state.update(({ [id]: _gone, ...rest }) => rest);
    this.undecodable.add(id);
  }

  releaseAll(): void {
    this.fetches.cancel();
    this.pending.clear();
    this.undecodable.clear();
    for (const url of Object.values(this.state())) this.objectUrls.revoke(url);
    this.state.set({});
  }
}
