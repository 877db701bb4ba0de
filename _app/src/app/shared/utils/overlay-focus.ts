import {
  focusFirstElement,
  getFocusableElements,
  getFocusedElement,
  restoreFocus,
  trapTabKey,
} from './focus';
import { isTopOverlay, pushOverlay, removeOverlay } from './overlay-stack';

export interface OverlayFocusOptions {
  /** The overlay's card or panel; looked up when needed, since it is drawn after opening. */
  container: () => HTMLElement | null;
  /** Asked when Escape is pressed while this overlay is the top one. */
  onEscape: () => void;
  /** Where Escape is heard: the dialog listens on the window, the drawer on the document. */
  escapeTarget: 'window' | 'document';
}

/**
 * Focus handling shared by the dialog and the drawer: remember the opener,
 * focus the first control, keep Tab inside, answer Escape only when on top,
 * and give focus back on close.
 */
export class OverlayFocus {
  private opener: HTMLElement | null = null;
  private active = false;

  constructor(
    private readonly doc: Document,
    private readonly options: OverlayFocusOptions,
  ) {}

  private readonly onTab = (event: KeyboardEvent): void => {
    if (event.key !== 'Tab' || !isTopOverlay(this)) return;
    const container = this.options.container();
    if (!container) return;
    // Focus that slipped outside (a click on the page behind) is pulled back in.
    if (!container.contains(this.doc.activeElement)) {
      const items = getFocusableElements(container);
      if (items.length === 0) return;
      (event.shiftKey ? items[items.length - 1] : items[0]).focus();
      event.preventDefault();
      return;
    }
    trapTabKey(event, container);
  };

  private readonly onEscape = (event: KeyboardEvent): void => {
    if (event.key !== 'Escape' || event.defaultPrevented || !isTopOverlay(this)) return;
    event.preventDefault();
    this.options.onEscape();
  };

  get isOpen(): boolean {
    return this.active;
  }

  open(): void {
    if (this.active) return;
    this.active = true;
    this.opener = getFocusedElement(this.doc);
    pushOverlay(this);
    this.doc.addEventListener('keydown', this.onTab);
    this.escapeTarget().addEventListener('keydown', this.onEscape as EventListener);
    queueMicrotask(() => {
      if (this.active) focusFirstElement(this.options.container());
    });
  }

  /** Stops listening; gives focus back to the opener unless told not to. */
  close(restore = true): void {
    if (!this.active) return;
    this.active = false;
    removeOverlay(this);
    this.doc.removeEventListener('keydown', this.onTab);
    this.escapeTarget().removeEventListener('keydown', this.onEscape as EventListener);
    // The focused control lets go before the overlay leaves the page: removed while focused, it
    // makes WebKit scroll the page (the top bar out of view when nothing had focus before).
    const container = this.options.container();
    const active = this.doc.activeElement;
    if (container && active instanceof HTMLElement && container.contains(active)) active.blur();
    const opener = this.opener;
    this.opener = null;
    if (restore) restoreFocus(opener);
  }

  private escapeTarget(): EventTarget {
    return this.options.escapeTarget === 'window' ? (this.doc.defaultView ?? window) : this.doc;
  }
}
