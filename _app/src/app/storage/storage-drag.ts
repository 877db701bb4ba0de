// The drag data of the files pane: entries of the page carry their id under two types.

export const STORAGE_ITEM_TYPE = 'application/x-quorvanta-storage-item';

function typesOf(event: DragEvent): readonly string[] {
  return Array.from(event.dataTransfer?.types ?? []);
}

/** Files dragged in from the desktop; a dragged entry of the page is not one. */
export function isDesktopFileDrag(event: DragEvent): boolean {
  const types = typesOf(event);
  return types.includes('Files') && !types.includes(STORAGE_ITEM_TYPE);
}

export function putDraggedId(event: DragEvent, id: string): void {
  const data = event.dataTransfer;
  if (!data) return;
  data.setData('text/plain', id);
  data.setData(STORAGE_ITEM_TYPE, id);
  data.effectAllowed = 'move';
}

/** The dragged entry's id: the page's own type first, then plain text. */
export function draggedIdOf(event: DragEvent): string | null {
  const data = event.dataTransfer;
  if (!data) return null;
  return data.getData(STORAGE_ITEM_TYPE) || data.getData('text/plain') || null;
}

/** Whether the pointer left the element itself, not just moved onto one of its children. */
export function leftElement(event: DragEvent): boolean {
  const target = event.currentTarget as Node | null;
  const next = event.relatedTarget as Node | null;
  return !target || !next || !target.contains(next);
}
