/** The sign-in copy the page shell shows while the page opens (the sign-in page's `auth/login/startup-copy.ts` keeps it). */
export const copyId = 'quorvanta-startup-copy';
export const styleId = 'quorvanta-startup-copy-style';

/** Takes the copy off the screen, with its styles. */
export function removeStartupCopy(doc: Document): void {
  doc.getElementById(copyId)?.remove();
  doc.getElementById(styleId)?.remove();
}

/**
 * Resolves once the copy shown has had two frames, the keys the window let through to it typed
 * and painted in them, or after 100 ms in a window that draws no frames (hidden); at once when no
 * copy is shown. The app's script waits for it before it takes the page's thread.
 */
export function startupCopyPainted(doc: Document): Promise<void> {
  const view = doc.defaultView;
  if (!view || !doc.getElementById(copyId)) return Promise.resolve();
  return new Promise((resolve) => {
    view.setTimeout(resolve, 100);
    view.requestAnimationFrame(() => view.requestAnimationFrame(() => view.setTimeout(resolve)));
  });
}
