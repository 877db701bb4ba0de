import { workspaceBase } from '../../core/routing/workspace-url';

export const defaultLanding = workspaceBase(0, 0, 'dashboard');

/**
 * The `redirect` to follow after sign-in, or null. Only a path of this page counts: one
 * leading "/", not "//" or "/\" (both read as another host), and no control characters or
 * blanks, which browsers drop from URLs and which could turn it into one of those.
 */
export function safeRedirect(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  if (!/^\/(?![/\\])/.test(value)) return null;
  // eslint-disable-next-line no-control-regex
  if (/[\u0000-\u0020\u007f]/.test(value)) return null;
  return value;
}
