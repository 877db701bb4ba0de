/** Where a row's action menu is drawn: fixed coordinates, or a sheet across the bottom. */
export interface MenuPosition {
  top: number | null;
  left: number | null;
  compact: boolean;
}

export interface ButtonBox {
  top: number;
  bottom: number;
  right: number;
}

const MENU_WIDTH_OFFSET = 198;
const EDGE = 12;
const GAP = 6;

/** Below its button, right edges aligned; on a narrow window a bottom sheet. */
export function menuPlacement(button: ButtonBox, windowWidth: number): MenuPosition {
  if (windowWidth <= 720) return { top: null, left: null, compact: true };
  const left = Math.max(EDGE, Math.min(button.right - MENU_WIDTH_OFFSET, windowWidth - 210));
  return { top: button.bottom + GAP, left, compact: false };
}

/** Moves a menu that would come within 12 px of the bottom edge above its button. */
export function keepInWindow(
  position: MenuPosition,
  menuHeight: number,
  button: ButtonBox,
  windowHeight: number,
): MenuPosition {
  if (position.compact || position.top === null) return position;
  if (position.top + menuHeight <= windowHeight - EDGE) return position;
  return { ...position, top: Math.max(EDGE, button.top - GAP - menuHeight) };
}

export type RowMenuEntry =
  | { kind: 'action'; id: string; label: string; disabled?: boolean; danger?: boolean }
  | { kind: 'divider' };

export const divider: RowMenuEntry = { kind: 'divider' };

export function action(
  id: string,
  label: string,
  options: { disabled?: boolean; danger?: boolean } = {},
): RowMenuEntry {
  return { kind: 'action', id, label, ...options };
}

/** The menu item a key moves to among `count` enabled items; null for other keys. */
export function menuKeyTarget(key: string, current: number, count: number): number | null {
  if (count === 0) return null;
  switch (key) {
    case 'ArrowDown':
      return current < 0 ? 0 : (current + 1) % count;
    case 'ArrowUp':
      return current < 0 ? count - 1 : (current - 1 + count) % count;
    case 'Home':
      return 0;
    case 'End':
      return count - 1;
    default:
      return null;
  }
}

/** View, edit and delete: a record's menu, where offline only viewing is open. */
export function recordMenu(
  online: boolean,
  view: string,
  edit: string,
  remove: string,
): RowMenuEntry[] {
  return [
    action('view', view),
    action('edit', edit, { disabled: !online }),
    divider,
    action('delete', remove, { disabled: !online, danger: true }),
  ];
}
