// The owner of the offline data: the signed-in user. Another user of the same device never reads
// what this one kept, and a queued write is only ever sent while its own user is signed in.
import { signal } from '@angular/core';

import { ANONYMOUS_OWNER } from './offline-models';

const owner = signal<string>(ANONYMOUS_OWNER);
const changeListeners = new Set<(owner: string) => void>();

/** The owner a user's rows are filed under; without a usable id, nobody's. */
export function ownerForUser(id: unknown): string {
  if (typeof id === 'number' && Number.isFinite(id)) return `user:${id}`;
  if (typeof id === 'string' && id.trim() !== '') return `user:${id}`;
  return ANONYMOUS_OWNER;
}

/** Called by the session whenever who is signed in changes (null: nobody). */
export function setOfflineUser(id: unknown): void {
  const next = ownerForUser(id);
  if (next === owner()) return;
  owner.set(next);
  for (const listener of [...changeListeners]) listener(next);
}

/** Hears every change of who is signed in; returns the function that stops it. */
export function onOfflineOwnerChange(listener: (owner: string) => void): () => void {
  changeListeners.add(listener);
  return () => changeListeners.delete(listener);
}

export function getOfflineOwner(): string {
  return owner();
}

/** The owner as a signal, for views that filter by it. */
export const offlineOwner = owner.asReadonly();
