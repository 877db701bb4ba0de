import { signal } from '@angular/core';

/**
 * A list's loading flag as its screen shows it. The first load shows at once; a reload (a search
 * typed key by key, a sort, another page) shows only once it has taken longer than a moment. A
 * quick answer then swaps the rows without the placeholder table, the disabled refresh button and
 * the busy header coming and going for each key, which repainted most of the page every time.
 * `start(true)` shows at once, for a load whose old rows must not stay clickable meanwhile.
 */
export function registryLoading(delayMs = 250) {
  const shown = signal(true);
  let timer: ReturnType<typeof setTimeout> | null = null;
  let loadedOnce = false;
  const stopTimer = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  return {
    loading: shown.asReadonly(),
    start(atOnce = false): void {
      if (!loadedOnce || atOnce) {
        stopTimer();
        shown.set(true);
        return;
      }
      if (shown() || timer !== null) return;
      timer = setTimeout(() => {
        timer = null;
        shown.set(true);
      }, delayMs);
    },
    done(): void {
      stopTimer();
      loadedOnce = true;
      shown.set(false);
    },
  };
}
