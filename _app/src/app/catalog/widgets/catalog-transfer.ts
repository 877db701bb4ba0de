import { CatalogKind } from '../../core/api/catalog.models';

/** `<base>-yyyy-mm-dd.csv`, the date part of the UTC timestamp. */
export function exportFileName(base: string, now: Date): string {
  return `${base}-${now.toISOString().slice(0, 10)}.csv`;
}

export function fileBaseKey(kind: CatalogKind): string {
  return `transfer.fileBase.${kind === 'service' ? 'service' : 'product'}`;
}
