export type StorageCategory = 'image' | 'document' | 'video' | 'archive' | 'other';

export interface StorageFile {
  id: string;
  original_name?: string;
  is_folder?: boolean;
  /** The containing folder; null at the top. */
  folder_id?: string | null;
  category?: StorageCategory;
  formatted_size?: string;
  uploader_name?: string;
  uploader_email?: string;
  created_at?: string;
}

export interface StorageUploader {
  user_id?: number | string;
  user_name?: string;
  user_email?: string;
  files_count?: number;
  formatted_used?: string;
  percent_of_org?: number;
}

export interface StorageTableUsage {
  table_name?: string;
  display_name?: string;
  description?: string;
  records_count?: number;
  formatted_size?: string;
  formatted_index?: string;
  formatted_total?: string;
  percent_of_db?: number;
}

export interface StorageMetrics {
  usage_percent?: number;
  status?: 'healthy' | 'warning' | 'critical' | 'blocked';
  formatted_used?: string;
  formatted_quota?: string;
  formatted_available?: string;
  max_file_size_bytes?: number;
  formatted_max_file_size?: string;
  files?: {
    total_files?: number;
    formatted_total?: string;
    categories?: Partial<Record<StorageCategory, { count?: number }>>;
    top_uploaders?: StorageUploader[];
  };
  database?: {
    formatted_org_estimated?: string;
    formatted_total_database?: string;
    tables?: StorageTableUsage[];
  };
  current_user_storage?: {
    user_name?: string;
    formatted_used?: string;
    files_count?: number;
    percent_of_org?: number;
  };
}
