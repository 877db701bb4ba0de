import { ChangeDetectionStrategy, Component, effect, inject, input, signal } from '@angular/core';

import { ApiImageService } from '../../../core/http/api-image';

/** An organization's logo, or its initials while there is none (or it cannot be read). */
@Component({
  selector: 'app-org-logo',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `@if (shown(); as src) {
      <img [src]="src" [alt]="name()" />
    } @else {
      <span class="org-logo-initials">{{ initials() }}</span>
    }`,
  styles: `
    :host {
      display: inline-grid;
      place-items: center;
      flex: none;
      overflow: hidden;
      width: var(--org-logo-size, 34px);
      height: var(--org-logo-size, 34px);
      border-radius: 10px;
      background: var(--purple);
      color: #fff;
      font-weight: 800;
      font-size: 0.78rem;
      letter-spacing: 0.02em;
    }
    img {
      width: 100%;
      height: 100%;
      object-fit: cover;
      background: var(--surface);
    }
  `,
})
export class OrgLogoComponent {
  readonly src = input<string | null>(null);
  readonly name = input('');
  readonly initials = input('');

  private readonly images = inject(ApiImageService);
  protected readonly shown = signal<string | null>(null);

  constructor() {
    effect((onCleanup) => {
      const src = this.src();
      this.shown.set(null);
      if (!src) return;
      const image = this.images.use(src);
      onCleanup(image.release);
      void image.shown.then((url) => {
        // A newer address may have arrived while this one was fetched.
        if (this.src() === src) this.shown.set(url);
      });
    });
  }
}
