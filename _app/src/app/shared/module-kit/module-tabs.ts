/** One tab of a module's section table. */
export interface ModuleTab {
  /** The section's identifier, also its key in the page's state. */
  id: string;
  /** The URL segment of the section, relative to the module's page (absolute when it starts with `/`). */
  path: string;
  /** The two-digit ordinal shown on the tab. */
  index: string;
  label: string;
}

/** The id of the first tab at `path`, else the fallback. */
export function tabIdFromPath(tabs: readonly ModuleTab[], path: string, fallback: string): string {
  return tabs.find((tab) => tab.path === path)?.id ?? fallback;
}

/** The path of the first tab with `id`, else the first tab's path, else ''. */
export function tabPathFromId(tabs: readonly ModuleTab[], id: string): string {
  return (tabs.find((tab) => tab.id === id) ?? tabs[0])?.path ?? '';
}

/** The pill text a badge function gives, or null when no pill is drawn (0 is a pill). */
export function badgeText(value: unknown): string | null {
  if (value === null || value === undefined || value === '') return null;
  return String(value);
}

/**
 * Router link commands from the current route to a tab's path. When the
 * route's last segment is itself a tab's path, the page is one level up.
 * A path starting with `/` is absolute and stays so.
 */
export function tabLink(
  tabs: readonly ModuleTab[],
  lastSegment: string | null,
  path: string,
): string[] {
  const target = path.split('/').filter(Boolean);
  if (path.startsWith('/')) return ['/', ...target];
  const onTab =
    lastSegment !== null && tabs.some((tab) => tab.path !== '' && tab.path === lastSegment);
  return onTab ? ['..', ...target] : target;
}
