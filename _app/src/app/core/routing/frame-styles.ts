// The module pages' look is a style sheet of its own, fetched with the signed-in frame: the
// sign-in page, the first one most starts show, paints without it.

export const frameStylesHref = 'module-pages.css';

let loading: Promise<void> | null = null;

/** Links the sheet once; resolves when it has loaded or failed (a failure must not block the frame). */
export function loadFrameStyles(doc: Document = document): Promise<void> {
  loading ??= new Promise<void>((resolve) => {
    const link = doc.createElement('link');
    link.rel = 'stylesheet';
    link.href = frameStylesHref;
    link.addEventListener('load', () => resolve(), { once: true });
    link.addEventListener('error', () => resolve(), { once: true });
    doc.head.append(link);
  });
  return loading;
}
