// Folder navigation and the destinations a folder or file may move to.
import type { StorageFile } from '../core/api/storage.models';

export interface FolderDestination {
  folder: StorageFile;
  /** The number of parents above the folder. */
  depth: number;
  label: string;
}

/**
 * Every folder the item may move into, in the list's order: not the item itself and nothing
 * below it. Each folder's place (below the item or not, and its depth) comes from its parent's,
 * found by id and kept, so the whole list takes one walk; a `folder_id` cycle ends the walk.
 */
export function allowedDestinations(
  folders: readonly StorageFile[],
  itemId: string | null | undefined,
): FolderDestination[] {
  const byId = new Map<string, StorageFile>();
  for (const folder of folders) byId.set(String(folder.id), folder);
  const item = itemId == null ? null : String(itemId);
  const places = new Map<string, Place>();
  const result: FolderDestination[] = [];
  for (const folder of folders) {
    const { inside, depth } = placeOf(folder, byId, item, places);
    if (inside) continue;
    result.push({ folder, depth, label: '— '.repeat(depth) + (folder.original_name ?? '') });
  }
  return result;
}

interface Place {
  /** The folder is the item or lies below it. */
  inside: boolean;
  /** The parents met walking up, each once. */
  depth: number;
}

function placeOf(
  start: StorageFile,
  byId: ReadonlyMap<string, StorageFile>,
  item: string | null,
  places: Map<string, Place>,
): Place {
  const chain: string[] = [];
  const onChain = new Map<string, number>();
  let above: Place | null = null;
  let current: StorageFile | undefined = start;
  while (current) {
    const id = String(current.id);
    const known = places.get(id);
    if (known) {
      above = known;
      break;
    }
    const seenAt = onChain.get(id);
    if (seenAt !== undefined) {
      // Every member of a cycle has the others above it.
      const loop = chain.slice(seenAt);
      const place = { inside: item !== null && loop.includes(item), depth: loop.length - 1 };
      for (const member of loop) places.set(member, place);
      chain.length = seenAt;
      above = place;
      break;
    }
    onChain.set(id, chain.length);
    chain.push(id);
    const parent: string | null | undefined = current.folder_id;
    current = parent == null || parent === '' ? undefined : byId.get(String(parent));
  }
  for (let i = chain.length - 1; i >= 0; i--) {
    const id = chain[i];
    const place: Place = above
      ? { inside: id === item || above.inside, depth: above.depth + 1 }
      : { inside: id === item, depth: 0 };
    places.set(id, place);
    above = place;
  }
  return places.get(String(start.id)) ?? { inside: false, depth: 0 };
}

/** Where the files pane stands: the open folder and the folders above it, top first. */
export interface FolderPosition {
  activeFolder: StorageFile | null;
  folderPath: readonly StorageFile[];
}

export const topPosition: FolderPosition = { activeFolder: null, folderPath: [] };

export function openFolder(at: FolderPosition, folder: StorageFile): FolderPosition {
  if (!folder.is_folder) return at;
  if (at.activeFolder && String(at.activeFolder.id) === String(folder.id)) return at;
  return {
    activeFolder: folder,
    folderPath: at.activeFolder ? [...at.folderPath, at.activeFolder] : at.folderPath,
  };
}

export function breadcrumbStep(at: FolderPosition, index: number): FolderPosition {
  const folder = at.folderPath[index];
  if (!folder) return at;
  return { activeFolder: folder, folderPath: at.folderPath.slice(0, index) };
}

export function backStep(at: FolderPosition): FolderPosition {
  if (at.folderPath.length === 0) return topPosition;
  return {
    activeFolder: at.folderPath[at.folderPath.length - 1],
    folderPath: at.folderPath.slice(0, -1),
  };
}
