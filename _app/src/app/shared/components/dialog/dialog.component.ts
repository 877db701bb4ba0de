import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  ChangeDetectorRef,
  Component,
  DestroyRef,
  ElementRef,
  Injector,
  afterNextRender,
  effect,
  inject,
  input,
  output,
  viewChild,
} from '@angular/core';
import { OverlayFocus } from '../../utils/overlay-focus';
import { IconComponent } from '../icon/icon.component';
import { titleInputHost } from '../../utils/title-input-host';

/**
 * The kit's modal window. Escape closes only the top-most overlay. A way out asks the parent to
 * close (`openChange` false, `closed`): the dialog shows as long as `open` says, so a parent that
 * keeps it open while its request runs is obeyed. While `busy` no way out asks at all.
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
  readonly open = input(false);
  readonly title = input<string>();
  readonly description = input<string>();
  readonly maxWidth = input('480px');
  readonly showFooter = input(true);
  readonly closeOnBackdrop = input(true);
  readonly busy = input(false);
  readonly openChange = output<boolean>();
  readonly closed = output<void>();

  private readonly card = viewChild<ElementRef<HTMLElement>>('card');
  private readonly overlay = new OverlayFocus(inject(DOCUMENT), {
    container: () => this.card()?.nativeElement ?? null,
    onEscape: () => this.close(),
    escapeTarget: 'window',
  });
  private readonly injector = inject(Injector);
  private readonly changes = inject(ChangeDetectorRef);
  /** A click or submit inside the card that has not been drawn yet. */
  private unsettled = false;
  private waitingWayOut: (() => void) | null = null;

  constructor() {
    effect(() => (this.open() ? this.overlay.open() : this.overlay.close()));
    // Clicks and submits inside the card (a confirm, a form sent with Enter), heard as they
    // bubble, after the control's own handler.
    effect((onCleanup) => {
      const card = this.card()?.nativeElement;
      if (!card) return;
      const settle = () => this.settle();
      card.addEventListener('click', settle);
      card.addEventListener('submit', settle);
      onCleanup(() => {
        card.removeEventListener('click', settle);
        card.removeEventListener('submit', settle);
      });
    });
    inject(DestroyRef).onDestroy(() => this.overlay.close());
  }

  close(): void {
    this.leave(() => {
      this.openChange.emit(false);
      this.closed.emit();
    });
  }

  /**
   * Takes a way out (closing, or a footer's cancel) unless the dialog is busy. Right after a click
   * or submit inside the card it waits until that has been drawn: the click may have started a
   * request whose busy state has not reached the dialog yet, and on a busy computer the next key
   * or click can come first.
   */
  leave(wayOut: () => void): void {
    if (!this.open() || this.busy()) return;
    if (this.unsettled) {
      this.waitingWayOut ??= wayOut;
      return;
    }
    wayOut();
  }

  private settle(): void {
    if (this.unsettled) return;
    this.unsettled = true;
    this.changes.markForCheck();
    afterNextRender(
      () => {
        this.unsettled = false;
        const wayOut = this.waitingWayOut;
        this.waitingWayOut = null;
        if (wayOut) this.leave(wayOut);
      },
      { injector: this.injector },
    );
  }

  protected onBackdrop(event: MouseEvent): void {
    if (event.target === event.currentTarget && this.closeOnBackdrop()) this.close();
  }
}
