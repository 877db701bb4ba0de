/** Enabled controls, links and anything with a tabindex other than -1. */
export const focusableSelector = [
  'button:not([disabled])',
  '[href]',
  'input:not([disabled])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
].join(', ');

export function getFocusedElement(doc: Document = document): HTMLElement | null {
  const active = doc.activeElement;
  return active instanceof HTMLElement ? active : null;
}

/** The last match in document order: the top-most of stacked overlays. */
export function getLastMatchingElement(
  selector: string,
  doc: Document = document,
): HTMLElement | null {
  const all = doc.querySelectorAll<HTMLElement>(selector);
  return all.length ? all[all.length - 1] : null;
}

export function getFocusableElements(container: ParentNode | null | undefined): HTMLElement[] {
  return container ? Array.from(container.querySelectorAll<HTMLElement>(focusableSelector)) : [];
}

export function focusFirstElement(container: ParentNode | null | undefined): void {
  getFocusableElements(container)[0]?.focus();
}

/** Wraps Tab and Shift+Tab at the ends of the container. */
export function trapTabKey(event: KeyboardEvent, container: ParentNode | null | undefined): void {
  if (event.key !== 'Tab') return;
  const items = getFocusableElements(container);
  if (items.length === 0) return;
  const first = items[0];
  const last = items[items.length - 1];
  const active = (container as Node | null)?.ownerDocument?.activeElement ?? document.activeElement;
  if (event.shiftKey && active === first) {
    last.focus();
    event.preventDefault();
  } else if (!event.shiftKey && active === last) {
    first.focus();
    event.preventDefault();
  }
}

/**
 * Gives focus back in a microtask, after the closing overlay has left the page, without scrolling
 * it: the page stays where the user left it. When nothing had focus (the page itself), nothing
 * gets it back.
 */
export function restoreFocus(element: HTMLElement | null | undefined): void {
  if (!element || element === element.ownerDocument.body) return;
  if (element === element.ownerDocument.documentElement) return;
  queueMicrotask(() => element.focus({ preventScroll: true }));
}
