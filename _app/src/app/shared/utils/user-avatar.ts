import type { SessionUser } from '../../core/session/session-models';
import { getAvatarColor } from './avatar';

export const placeholderName = 'Pessoa Usuária';

/** First letters of the first and last words, or the first two characters of a single word. */
export function menuInitials(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return '';
  if (words.length === 1) return Array.from(words[0]).slice(0, 2).join('').toUpperCase();
  return (Array.from(words[0])[0] + Array.from(words[words.length - 1])[0]).toUpperCase();
}

/**
 * The picture to show: the last one announced by the profile page (null = none announced
 * any more), the session user's, then the one kept on this device.
 */
export function avatarPicture(
  announced: string | null | undefined,
  user: SessionUser | null,
  stored: string | null,
): string | null {
  return announced || user?.avatarUrl || stored || null;
}

/** The role line of the user's card, the same in the menu and on the profile page. */
export function userRoleLabel(user: SessionUser | null): string {
  return user?.isSuperAdmin ? 'SUPER ADMIN' : 'ADMINISTRADOR';
}

/** Sent when the user's picture changes; its detail is `{ avatarUrl }`, null when removed. */
export const userAvatarUpdatedEvent = 'quorvanta:user-avatar-updated';

/** The picture carried by `userAvatarUpdatedEvent`. */
export function announcedAvatar(detail: unknown): string | null {
  const url =
    detail && typeof detail === 'object' ? (detail as { avatarUrl?: unknown }).avatarUrl : detail;
  return typeof url === 'string' && url !== '' ? url : null;
}

function avatarColorSeed(user: SessionUser | null, name: string): unknown {
  return user?.email || user?.id || name;
}

export function avatarColors(user: SessionUser | null, name: string) {
  return getAvatarColor(avatarColorSeed(user, name));
}
