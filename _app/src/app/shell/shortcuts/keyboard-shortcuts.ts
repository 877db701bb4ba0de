export type ShortcutAction =
  'togglePalette' | 'openShortcuts' | 'openMovement' | 'openNotifications' | 'toggleSidebar';

type KeyInput = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'target'>;

function isTyping(target: EventTarget | null): boolean {
  if (!target || typeof (target as Element).tagName !== 'string') return false;
  const element = target as HTMLElement;
  const tag = element.tagName.toLowerCase();
  return (
    tag === 'input' ||
    tag === 'textarea' ||
    tag === 'select' ||
    element.getAttribute('contenteditable') === 'true'
  );
}

/** What a key press asks of the frame; null when it is not a shortcut here. */
export function shortcutFor(event: KeyInput): ShortcutAction | null {
  const key = event.key ?? '';
  if ((event.ctrlKey || event.metaKey) && key.toLowerCase() === 'k') return 'togglePalette';
  if (isTyping(event.target) || event.ctrlKey || event.metaKey || event.altKey) return null;
  switch (key) {
    case '?':
      return 'openShortcuts';
    case 'n':
    case 'N':
      return 'openMovement';
    case 'i':
      return 'openNotifications';
    case 'b':
      return 'toggleSidebar';
    default:
      return null;
  }
}
