/**
 * The address of a workspace, `/u/<user>/org/<organization>`, or of a page under it. An index
 * not known yet is 0, the first.
 */
export function workspaceBase(
  userIndex: number | null,
  organizationIndex: number | null,
  page?: string,
): string {
  const base = `/u/${userIndex ?? 0}/org/${organizationIndex ?? 0}`;
  return page ? `${base}/${page}` : base;
}

/** Whether a router URL lies in the preview tree (`/preview`, `/preview/…`, `/preview?…`). */
export function inPreview(url: string): boolean {
  return url === '/preview' || url.startsWith('/preview/') || url.startsWith('/preview?');
}

/** Where a screen's links start: `/preview` inside the preview tree, else the workspace. */
export function linkBase(
  url: string,
  userIndex: number | null,
  organizationIndex: number | null,
): string {
  return inPreview(url) ? '/preview' : workspaceBase(userIndex, organizationIndex);
}
