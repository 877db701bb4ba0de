// Removing a browser or web view profile once its program has closed, shared by the browser and
// the window tests.
import { rmSync } from 'node:fs';

/**
 * Removes `dir`, retrying while helper processes that outlive their browser still write into it;
 * what cannot be removed is left for the system's temporary-file cleanup, never a test's failure.
 */
export function removeProfile(dir) {
  try {
    rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch {
    // Left for the system's temporary-file cleanup.
  }
}
