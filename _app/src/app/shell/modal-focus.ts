import { DOCUMENT } from '@angular/common';
import {
  DestroyRef,
  Directive,
  ElementRef,
  Signal,
  effect,
  inject,
  input,
  output,
  viewChild,
} from '@angular/core';

import { OverlayFocus } from '../shared/utils/overlay-focus';

/**
 * The kit's overlay focus for the frame's small dialogs: focus moves in on opening, Tab stays
 * inside, Escape closes only the top-most overlay and focus returns to the opener.
 * Call from a constructor.
 */
export function bindModalFocus(
  isOpen: Signal<boolean>,
  container: Signal<ElementRef<HTMLElement> | undefined>,
  onEscape: () => void,
): void {
  const overlay = new OverlayFocus(inject(DOCUMENT), {
    container: () => container()?.nativeElement ?? null,
    onEscape,
    escapeTarget: 'window',
  });
  effect(() => (isOpen() ? overlay.open() : overlay.close()));
  inject(DestroyRef).onDestroy(() => overlay.close());
}

/**
 * A frame dialog its parent opens and closes: `isOpen` in, `closeRequested` out, focus kept
 * inside the template's `#card`.
 */
@Directive()
export abstract class FrameModal {
  readonly isOpen = input(false);
  readonly closeRequested = output<void>();
  private readonly card = viewChild<ElementRef<HTMLElement>>('card');

  constructor() {
    bindModalFocus(this.isOpen, this.card, () => this.closeRequested.emit());
  }

  /** A click on the backdrop itself, not on the card, asks to close. */
  protected onScrim(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.closeRequested.emit();
  }
}
