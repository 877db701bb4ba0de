/** The page's local storage, or null where it cannot be reached (no DOM, or access refused). */
export function pageStorage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}
