import { DOCUMENT, isPlatformBrowser } from '@angular/common';
import { DestroyRef, Injectable, PLATFORM_ID, inject } from '@angular/core';

import { applyTheme, storedTheme } from './theme-preference';
import { AuthStore } from '../session/auth-store';
import { pageStorage } from '../storage/page-storage';
import { onOrganizationUpdated, organizationProfileKey } from '../session/organization-profile';
import { paletteById, paletteVariables } from './theme-palettes';

function paletteIdOf(profile: unknown): string | null {
  if (typeof profile !== 'object' || profile === null) return null;
  const id = (profile as { activePaletteId?: unknown }).activePaletteId;
  return typeof id === 'string' && id !== '' ? id : null;
}

/** Paints the page in the active organization's palette, and again whenever a profile is announced. */
@Injectable({ providedIn: 'root' })
export class ThemeService {
  private readonly document = inject(DOCUMENT);
  private readonly store = inject(AuthStore);
  private readonly browser = isPlatformBrowser(inject(PLATFORM_ID));

  constructor() {
    if (!this.browser) return;
    // The stored light or dark choice holds from the first page on, signed out too.
    applyTheme(this.document, storedTheme(pageStorage()));
    const stop = onOrganizationUpdated((profile) => {
      const id = paletteIdOf(profile);
      if (id) this.applyPalette(id);
    });
    inject(DestroyRef).onDestroy(stop);
    this.applyInitialPalette();
  }

  applyPalette(paletteId: string): void {
    if (!this.browser) return;
    const root = this.document.documentElement;
    for (const [name, value] of Object.entries(paletteVariables(paletteById(paletteId)))) {
      root.style.setProperty(name, value);
    }
  }

  /** The cached profile's palette of the active organization; the built-in colours stay without one. */
  applyInitialPalette(): void {
    const organizationId = this.store.activeOrganizationId();
    if (!this.browser || !organizationId) return;
    try {
      const text = localStorage.getItem(organizationProfileKey(organizationId));
      if (!text) return;
      const id = paletteIdOf(JSON.parse(text));
      if (id) this.applyPalette(id);
    } catch {
      console.warn('Could not read palette from local storage');
    }
  }
}
