import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  ElementRef,
  effect,
  inject,
  input,
  model,
  output,
  viewChild,
} from '@angular/core';
import { OverlayFocus } from '../../utils/overlay-focus';
import { IconComponent } from '../icon/icon.component';
import { titleInputHost } from '../../utils/title-input-host';

/**
 * The kit's modal window. Escape closes only the top-most overlay. While
 * `busy` (a request of the dialog runs) no way out closes it: the parent does.
 */
@Component({
  selector: 'app-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: titleInputHost,
  imports: [IconComponent],
  templateUrl: './dialog.component.html',
  styleUrl: './dialog.component.css',
})
export class DialogComponent {
  readonly open = model(false);
  readonly title = input<string>();
  readonly description = input<string>();
  readonly maxWidth = input('480px');
  readonly showFooter = input(true);
  readonly closeOnBackdrop = input(true);
  readonly busy = input(false);
  readonly closed = output<void>();

  private readonly card = viewChild<ElementRef<HTMLElement>>('card');
  private readonly overlay = new OverlayFocus(inject(DOCUMENT), {
    container: () => this.card()?.nativeElement ?? null,
    onEscape: () => this.close(),
    escapeTarget: 'window',
  });

  constructor() {
    effect(() => (this.open() ? this.overlay.open() : this.overlay.close()));
    inject(DestroyRef).onDestroy(() => this.overlay.close());
  }

  close(): void {
    if (!this.open() || this.busy()) return;
    this.overlay.close();
    this.open.set(false);
    this.closed.emit();
  }

  protected onBackdrop(event: MouseEvent): void {
    if (event.target === event.currentTarget && this.closeOnBackdrop()) this.close();
  }
}
