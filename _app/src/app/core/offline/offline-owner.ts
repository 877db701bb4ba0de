// The owner of the offline data: an id kept for a year in the `offline_owner` cookie.
import { ANONYMOUS_OWNER, OWNER_COOKIE, OWNER_COOKIE_MAX_AGE_S } from './offline-models';

export function getOfflineOwner(): string {
  if (typeof document === 'undefined') return ANONYMOUS_OWNER;
  const prefix = `${OWNER_COOKIE}=`;
  const cookies = document.cookie;
  let start = cookies.startsWith(prefix) ? 0 : -1;
  if (start < 0) {
    const at = cookies.indexOf(`; ${prefix}`);
    if (at >= 0) start = at + 2;
  }
  if (start < 0) return ANONYMOUS_OWNER;
  const end = cookies.indexOf(';', start);
  const raw = cookies.slice(start + prefix.length, end < 0 ? undefined : end);
  try {
    return decodeURIComponent(raw);
  } catch {
    return raw;
  }
}

function newOwnerId(): string {
  if (typeof globalThis.crypto?.randomUUID === 'function') return globalThis.crypto.randomUUID();
  return `owner-${Date.now()}-${Math.random().toString(36).slice(2)}`;
}

export function ensureOwner(): string {
  if (typeof document === 'undefined') return ANONYMOUS_OWNER;
  const current = getOfflineOwner();
  if (current !== ANONYMOUS_OWNER) return current;
  const id = newOwnerId();
  document.cookie = `${OWNER_COOKIE}=${encodeURIComponent(id)}; Path=/; Max-Age=${OWNER_COOKIE_MAX_AGE_S}; SameSite=Lax`;
  return id;
}
