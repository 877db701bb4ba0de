export type ThemeName = 'light' | 'dark';

export const themeStorageKey = 'quorvanta.theme';

/** The stored theme; anything else, or storage that cannot be read, means light. */
export function storedTheme(storage: Pick<Storage, 'getItem'> | null | undefined): ThemeName {
  try {
    return storage?.getItem(themeStorageKey) === 'dark' ? 'dark' : 'light';
  } catch {
    return 'light';
  }
}

export function applyTheme(doc: Document, theme: ThemeName): void {
  doc.documentElement.setAttribute('data-theme', theme);
}

export function storeTheme(
  storage: Pick<Storage, 'setItem'> | null | undefined,
  theme: ThemeName,
): void {
  try {
    storage?.setItem(themeStorageKey, theme);
  } catch {
    // The theme still applies to this page.
  }
}
