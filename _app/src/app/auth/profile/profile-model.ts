import type { SessionUser } from '../../core/session/session-models';
import { userAvatarKeyPrefix } from '../../core/session/user-avatar-key';

/** The stored value of the user setting `user_profile` (module `profile`). */
export interface UserProfileSettings {
  avatar_url: string | null;
  fullName: string;
  displayName: string;
  email: string;
  phone: string;
  documentId: string;
  roleTitle: string;
  bio: string;
  preferredLanguage: string;
  timezone: string;
}

/** Texts read back from a stored profile; the e-mail is the session's, never the stored one. */
export const storedProfileFields = [
  'fullName',
  'displayName',
  'phone',
  'documentId',
  'roleTitle',
  'bio',
  'preferredLanguage',
  'timezone',
] as const;
export type StoredProfileField = (typeof storedProfileFields)[number];

export interface SessionDevice {
  id: string | number;
  device_name?: string | null;
  device_type?: string | null;
  ip_address?: string | null;
  last_used_at?: string | null;
  current?: boolean;
}

export interface ProfileOrganization {
  name: string;
  role?: string | null;
}

export const maxPhotoBytes = 5_242_880;
export const avatarSide = 192;
export const avatarQuality = 0.76;

export const timezones = [
  { value: 'America/Sao_Paulo', label: 'Brasília (GMT-3)' },
  { value: 'America/Santiago', label: 'Santiago (GMT-4)' },
  { value: 'America/Buenos_Aires', label: 'Buenos Aires (GMT-3)' },
  { value: 'America/New_York', label: 'Nova York (GMT-5)' },
];

export function avatarKey(user: Pick<SessionUser, 'id'> | null | undefined): string {
  const id = user?.id;
  return `${userAvatarKeyPrefix}${id === undefined || id === null || id === '' ? 'current' : id}`;
}

function listOf(answer: unknown, ...keys: string[]): unknown[] {
  if (Array.isArray(answer)) return answer;
  const record = answer as Record<string, unknown> | null;
  for (const key of keys) {
    const value = record?.[key];
    if (Array.isArray(value)) return value;
  }
  return [];
}

/** The `user_profile` value of a settings answer (`data` or a bare list; object or JSON text). */
export function readStoredProfile(answer: unknown): Partial<UserProfileSettings> | null {
  const entry = listOf(answer, 'data').find(
    (item) => (item as { key?: unknown } | null)?.key === 'user_profile',
  ) as { value?: unknown } | undefined;
  let value = entry?.value;
  if (typeof value === 'string') {
    try {
      value = JSON.parse(value);
    } catch {
      return null;
    }
  }
  return value && typeof value === 'object' && !Array.isArray(value)
    ? (value as Partial<UserProfileSettings>)
    : null;
}

export function readDevices(answer: unknown): SessionDevice[] {
  return listOf(answer, 'data').filter(
    (item): item is SessionDevice => !!item && typeof item === 'object' && 'id' in item,
  );
}

export function readOrganizations(answer: unknown): ProfileOrganization[] {
  return listOf(answer, 'data', 'organizations').filter(
    (item): item is ProfileOrganization => !!item && typeof item === 'object',
  );
}

/** First word and the rest joined by single blanks; null for fewer than two words. */
export function splitFullName(fullName: string): { first: string; last: string } | null {
  const words = fullName.trim().split(/\s+/).filter(Boolean);
  if (words.length < 2) return null;
  return { first: words[0], last: words.slice(1).join(' ') };
}

/**
 * The user-record patch. Without two names only the phone and the picture are sent, so a new
 * or removed photo still reaches the server.
 */
export function userRecordPatch(
  fullName: string,
  phone: string,
  avatarUrl: string | null,
): Record<string, string | null> {
  const trimmedPhone = phone.trim() || null;
  const names = splitFullName(fullName);
  return names
    ? { first_name: names.first, last_name: names.last, phone: trimmedPhone, avatar_url: avatarUrl }
    : { phone: trimmedPhone, avatar_url: avatarUrl };
}

export type PhotoRefusal = 'tooLarge' | 'notImage';

export function photoRefusal(file: Pick<File, 'size' | 'type'>): PhotoRefusal | null {
  if (file.size > maxPhotoBytes) return 'tooLarge';
  if (!file.type.startsWith('image/')) return 'notImage';
  return null;
}

/** The largest centred square of a picture. */
export function middleSquare(width: number, height: number) {
  const side = Math.min(width, height);
  return { side, left: (width - side) / 2, top: (height - side) / 2 };
}
