import type { StorageCategory, StorageMetrics } from '../core/api/storage.models';

export type CategoryFilter = 'all' | StorageCategory;
export type ViewMode = 'icons' | 'list' | 'columns' | 'gallery';

export interface CategoryOption {
  value: CategoryFilter;
  label: string;
  count: number;
}

const categories: readonly (readonly [CategoryFilter, string])[] = [
  ['all', 'Todos os Arquivos'],
  ['image', 'Imagens'],
  ['document', 'Documentos'],
  ['video', 'Vídeos'],
  ['archive', 'Compactados'],
  ['other', 'Outros'],
];

/** A file's category as the filter names it ("Documentos"); an unknown one as it came. */
export function categoryLabel(category: string): string {
  return categories.find(([value]) => value !== 'all' && value === category)?.[1] ?? category;
}

function count(value: unknown): number {
  const n = Number(value);
  return Number.isFinite(n) && n > 0 ? n : 0;
}

/** The filter's categories, each with its count from the metrics (0 when absent). */
export function categoryOptions(metrics: StorageMetrics | null): CategoryOption[] {
  const files = metrics?.files;
  return categories.map(([value, label]) => ({
    value,
    label,
    count: count(
      value === 'all' ? files?.total_files : files?.categories?.[value as StorageCategory]?.count,
    ),
  }));
}

export const viewOptions = [
  { value: 'icons', label: 'Ícones', icon: 'grid' },
  { value: 'list', label: 'Lista', icon: 'list' },
  { value: 'columns', label: 'Colunas', icon: 'columns' },
  { value: 'gallery', label: 'Galeria', icon: 'gallery' },
] as const;
