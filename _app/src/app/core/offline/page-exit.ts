// Work kept on the device must reach it before the page goes: a browser tab that is hidden or
// closed, or the desktop window closed from its title bar.

/**
 * Sent by the desktop host when the window is asked to close. The window stays until every
 * promise handed to `waitUntil` has settled (or the host stops waiting).
 */
export const PAGE_CLOSING_EVENT = 'quorvanta:closing';

export interface PageClosingDetail {
  waitUntil(work: Promise<unknown>): void;
}

/**
 * Runs `store` when the page is hidden, about to unload, or closing in the desktop window; gives
 * the function that stops listening. `store` must start its writes at once: a browser may end
 * the page as soon as the event returns.
 */
export function onPageExit(store: () => Promise<void>): () => void {
  if (typeof window === 'undefined' || typeof document === 'undefined') return () => undefined;
  const now = () => void store();
  const hidden = () => {
    if (document.visibilityState === 'hidden') now();
  };
  const closing = (event: Event) => {
    const detail = (event as CustomEvent<PageClosingDetail | undefined>).detail;
    const work = store();
    detail?.waitUntil?.(work);
  };
  window.addEventListener('pagehide', now);
  window.addEventListener('beforeunload', now);
  document.addEventListener('visibilitychange', hidden);
  window.addEventListener(PAGE_CLOSING_EVENT, closing);
  return () => {
    window.removeEventListener('pagehide', now);
    window.removeEventListener('beforeunload', now);
    document.removeEventListener('visibilitychange', hidden);
    window.removeEventListener(PAGE_CLOSING_EVENT, closing);
  };
}
