import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  inject,
  input,
  signal,
} from '@angular/core';
import { ApiImageService } from '../../core/http/api-image';
import { PlatformUser } from '../platform.models';
import { avatarUrl, userColor, userInitials } from './user-values';

/** A user's picture (read through the HTTP client when the API serves it), else initials. */
@Component({
  selector: 'app-console-user-avatar',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <span
      class="console-avatar"
      aria-hidden="true"
      [style.background]="src() ? null : color().bg"
      [style.color]="src() ? null : color().color"
    >
      @if (src(); as url) {
        <img [src]="url" alt="" (error)="src.set(null)" />
      } @else {
        {{ initials() }}
      }
    </span>
  `,
})
export class UserAvatarComponent {
  private readonly images = inject(ApiImageService);
  readonly user = input.required<PlatformUser>();
  protected readonly src = signal<string | null>(null);
  protected readonly initials = computed(() => userInitials(this.user()));
  protected readonly color = computed(() => userColor(this.user()));

  constructor() {
    effect((onCleanup) => {
      const url = avatarUrl(this.user());
      let current = true;
      const image = this.images.use(url);
      onCleanup(() => {
        current = false;
        image.release();
      });
      this.src.set(null);
      if (url) void image.shown.then((resolved) => current && this.src.set(resolved));
    });
  }
}
