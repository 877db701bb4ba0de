import { signal } from '@angular/core';

import type { SupportedLocale } from './locales';

/** Flat copy of one business area: the dots in a key are part of the key. */
export type AreaCopy = Readonly<Record<string, string>>;

export type LocalizedAreaCopy = Readonly<Record<SupportedLocale, AreaCopy>>;

// Areas register their copy when their chunk loads, so no area's texts weigh on the first page.
const registered = signal<Readonly<Record<string, LocalizedAreaCopy>>>({});

export function registerAreaCopy(area: string, copy: LocalizedAreaCopy): void {
  if (registered()[area] === copy) return;
  registered.update((areas) => ({ ...areas, [area]: copy }));
}

/** The copy of every registered area, per area. */
export function registeredAreaCopy(): Readonly<Record<string, LocalizedAreaCopy>> {
  return registered();
}

const loaders = new Map<string, () => Promise<unknown>>();

/** Where an area's copy lives, for a screen that asks for it before its file was imported. Each
 * area names its own from its routes, so this registry never imports an area. */
export function registerAreaCopyLoader(area: string, load: () => Promise<unknown>): void {
  loaders.set(area, load);
}

export function areaCopyLoader(area: string): (() => Promise<unknown>) | undefined {
  return loaders.get(area);
}
