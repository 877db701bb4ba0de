export type DesktopInvoke = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

interface DesktopGlobals {
  __DESKTOP__?: { core?: { invoke?: unknown } };
  __DESKTOP_INTERNALS__?: { invoke?: unknown };
}

/** The host's command-invoke function: the public page API first, then the internal bridge. */
export function findDesktopInvoke(): DesktopInvoke | null {
  if (typeof window === 'undefined') return null;
  const globals = window as unknown as DesktopGlobals;
  const candidates = [globals.__DESKTOP__?.core?.invoke, globals.__DESKTOP_INTERNALS__?.invoke];
  for (const candidate of candidates) {
    if (typeof candidate === 'function') return candidate as DesktopInvoke;
  }
  return null;
}
