import type { StorageFile } from '../core/api/storage.models';
import { categoryLabel } from './storage-categories';
import { localSizeText } from '../core/api/storage-figures';

const categoryIcons: Record<string, string> = {
  image: 'image',
  video: 'video',
  archive: 'archive',
};

export function entryIcon(item: StorageFile): string {
  if (item.is_folder) return 'folder';
  return (item.category && categoryIcons[item.category]) || 'file';
}

export function entryType(item: StorageFile): string {
  if (item.is_folder) return 'Pasta';
  return item.category ? categoryLabel(item.category) : 'Arquivo';
}

export function entrySize(item: StorageFile): string {
  return item.is_folder ? '—' : localSizeText(item.formatted_size) || '—';
}
