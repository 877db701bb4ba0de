/** Calls one host command with its named arguments; resolves with its JSON result, rejects with its error. */
export type DesktopInvoke = <T = unknown>(
  command: string,
  args?: Record<string, unknown>,
) => Promise<T>;

/** Arguments of the host command `desktop_api_request`. */
export interface DesktopApiRequest {
  method: string;
  url: string;
  headers: Record<string, string>;
  body: string | null;
  /** `base64`: `body` is the Base64 of the raw request bytes. */
  body_encoding?: 'base64';
  /** `base64`: the answer's `body` is the Base64 of the raw response bytes. */
  response_encoding?: 'base64';
}

/** Answer of `desktop_api_request`; header names are lower case. */
export interface DesktopApiResponse {
  status: number;
  ok: boolean;
  headers: Record<string, string>;
  body: string;
}

export const desktopApiCommand = 'desktop_api_request';
export const desktopBridgeUnavailableMessage =
  'A ponte de comandos do aplicativo desktop não está disponível.';

type InvokeHolder = { invoke?: unknown } | null | undefined;

function invokerOf(holder: InvokeHolder): DesktopInvoke | null {
  if (!holder || typeof holder.invoke !== 'function') return null;
  const invoke = holder.invoke as (
    command: string,
    args: Record<string, unknown>,
  ) => Promise<unknown>;
  // Called as a method: the host's bridge may rely on `this`.
  return ((command: string, args?: Record<string, unknown>) =>
    invoke.call(holder, command, args ?? {})) as DesktopInvoke;
}

function pageGlobals(): unknown {
  return typeof window === 'undefined' ? globalThis : window;
}

/**
 * The host's command-invoke function: `__DESKTOP__.core.invoke` first, then
 * `__DESKTOP_INTERNALS__.invoke`; null outside the host or when neither is a function.
 */
export function findDesktopInvoke(scope: unknown = pageGlobals()): DesktopInvoke | null {
  if (!scope || (typeof scope !== 'object' && typeof scope !== 'function')) return null;
  const globals = scope as Record<string, unknown>;
  try {
    const publicApi = globals['__DESKTOP__'] as { core?: InvokeHolder } | undefined;
    return (
      invokerOf(publicApi?.core) ?? invokerOf(globals['__DESKTOP_INTERNALS__'] as InvokeHolder)
    );
  } catch {
    return null;
  }
}
