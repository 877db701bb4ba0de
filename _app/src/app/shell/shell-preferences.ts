export const compactSidebarKey = 'quorvanta.sidebar.compact';
export const mobileQuery = '(max-width: 720px)';
export const mobileMaxWidth = 720;

/** Absent, unreadable or anything but "false" keeps the sidebar compact. */
export function storedCompact(storage: Pick<Storage, 'getItem'> | null | undefined): boolean {
  try {
    return storage?.getItem(compactSidebarKey) !== 'false';
  } catch {
    return true;
  }
}

export function storeCompact(
  storage: Pick<Storage, 'setItem'> | null | undefined,
  compact: boolean,
): void {
  try {
    storage?.setItem(compactSidebarKey, String(compact));
  } catch {
    // The choice still holds for this page.
  }
}
