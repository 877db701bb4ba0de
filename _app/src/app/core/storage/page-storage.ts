/**
 * The page's local storage (or its session storage), or null where it cannot be reached (no DOM,
 * or access refused).
 */
export function pageStorage(
  area: 'localStorage' | 'sessionStorage' = 'localStorage',
): Storage | null {
  try {
    return globalThis[area] ?? null;
  } catch {
    return null;
  }
}
