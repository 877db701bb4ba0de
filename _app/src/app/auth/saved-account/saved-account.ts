import type { SessionUser } from '../../core/session/session-models';
import { userAvatarKeyPrefix } from '../../core/session/user-avatar-key';

/** The account remembered on this device, offered again on the sign-in page. */
export interface SavedAccount {
  name: string;
  email: string;
  avatarUrl?: string;
}

export const savedAccountKey = 'quorvanta.saved_account';
export const currentAvatarKey = `${userAvatarKeyPrefix}current`;

type Storage_ = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

function read(storage: Storage_ | null, key: string): string | null {
  try {
    return storage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function text(value: unknown): string | undefined {
  return typeof value === 'string' && value.trim() !== '' ? value : undefined;
}

/** The remembered account; anything unreadable counts as none. */
export function readSavedAccount(storage: Storage_ | null): SavedAccount | null {
  const raw = read(storage, savedAccountKey);
  if (raw === null) return null;
  let record: Record<string, unknown>;
  try {
    const parsed: unknown = JSON.parse(raw);
    if (typeof parsed !== 'object' || parsed === null) return null;
    record = parsed as Record<string, unknown>;
  } catch {
    return null;
  }
  const email = text(record['email'])?.trim();
  if (!email) return null;
  const account: SavedAccount = { name: text(record['name']) ?? email, email };
  const avatar =
    text(record['avatarUrl']) ??
    text(read(storage, userAvatarKeyPrefix + email)) ??
    text(read(storage, currentAvatarKey));
  if (avatar) account.avatarUrl = avatar;
  return account;
}

/** The record to remember for a user who signed in with `remember` checked. */
export function savedAccountFor(user: SessionUser, storage: Storage_ | null): SavedAccount {
  const name =
    text(user.name) ?? text(`${user.firstName ?? ''} ${user.lastName ?? ''}`.trim()) ?? user.email;
  const account: SavedAccount = { name, email: user.email };
  const avatar =
    text(user.avatarUrl) ??
    text(read(storage, userAvatarKeyPrefix + String(user.id))) ??
    text(read(storage, userAvatarKeyPrefix + user.email));
  if (avatar) account.avatarUrl = avatar;
  return account;
}

export function writeSavedAccount(storage: Storage_ | null, account: SavedAccount): void {
  try {
    storage?.setItem(savedAccountKey, JSON.stringify(account));
  } catch {
    // Nothing is remembered; signing in still works.
  }
}

export function clearSavedAccount(storage: Storage_ | null): void {
  try {
    storage?.removeItem(savedAccountKey);
  } catch {
    // Same as above.
  }
}

/** The first word of the name, cut before "@" when the name is an e-mail. */
export function firstNameOf(name: string): string {
  const word = name.trim().split(/\s+/)[0] ?? '';
  const at = word.indexOf('@');
  return at >= 0 ? word.slice(0, at) : word;
}
