export interface AvatarColor {
  bg: string;
  color: string;
}

const WHITE = '#ffffff';

// The darker shade of each hue, so the white initials read (at least 4.5:1) on every disc.
export const avatarPalette: readonly AvatarColor[] = [
  '#047857',
  '#065f46',
  '#4f244e',
  '#2563eb',
  '#0e7490',
  '#b45309',
  '#7c3aed',
  '#e11d48',
  '#0f766e',
  '#4338ca',
  '#15803d',
  '#6d28d9',
].map((bg) => ({ bg, color: WHITE }));

/** A stable colour pair for a name, an e-mail or an id. */
export function getAvatarColor(seed: unknown): AvatarColor {
  const text = seed === null || seed === undefined ? '' : String(seed);
  if (text === '') return avatarPalette[0];
  let h = 0;
  for (let i = 0; i < text.length; i++) {
    h = (Math.imul(h, 31) + text.charCodeAt(i)) | 0;
  }
  // Math.abs on a double: -2^31 becomes 2^31 with no overflow.
  return avatarPalette[Math.abs(h) % avatarPalette.length];
}

/** Up to two letters for an avatar: first and last word, or the first two letters of one word. */
export function getInitials(name: string | null | undefined): string {
  if (!name) return '?';
  const local = name.includes('@') ? name.slice(0, name.indexOf('@')) : name;
  const pieces = local.trim().split(/\s+/).filter(Boolean);
  if (pieces.length === 0) return '?';
  const chars = (piece: string) => Array.from(piece);
  if (pieces.length === 1) return chars(pieces[0]).slice(0, 2).join('').toUpperCase();
  return (chars(pieces[0])[0] + chars(pieces[pieces.length - 1])[0]).toUpperCase();
}
