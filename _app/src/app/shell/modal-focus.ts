import { DOCUMENT } from '@angular/common';
import { DestroyRef, ElementRef, Signal, effect, inject } from '@angular/core';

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
