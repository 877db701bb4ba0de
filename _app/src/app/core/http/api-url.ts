/** A URL with a scheme ("https:", "HTTP:", ...) or a scheme-relative one ("//host"). */
export function isAbsoluteUrl(url: string): boolean {
  return url.startsWith('//') || /^[a-z][a-z\d+.-]*:/i.test(url);
}

function pageOrigin(): string | null {
  try {
    const origin = globalThis.location?.origin;
    return origin && origin !== 'null' ? origin : null;
  } catch {
    return null;
  }
}

/**
 * Whether a request goes to this page's own API, so that it may carry the session,
 * CSRF and organization headers: a relative `/api/` URL, or an absolute one of the
 * page's own origin. Another host's URL never gets them, whatever its path.
 */
export function isOwnApiUrl(url: string, origin: string | null = pageOrigin()): boolean {
  if (!isAbsoluteUrl(url)) return url.includes('/api/') || url.startsWith('api/');
  if (!url.includes('/api/')) return false;
  if (!origin) return false;
  try {
    return new URL(url).origin === origin;
  } catch {
    return false;
  }
}
