import { StorageMetrics, StorageTableUsage, StorageUploader } from './storage.models';

export const noStorageText = '0 B';
export const defaultQuotaText = '10.0 GB';

export type StorageLevel = 'blocked' | 'critical' | 'warning' | 'normal';

export interface StorageFigures {
  /** The server's status as a tag: `status-<level>` and its label. */
  statusLevel: StorageLevel;
  statusClass: `status-${StorageLevel}`;
  statusLabel: string;
  used: string;
  quota: string;
  available: string;
  /** The reported share of the quota, as given (it may pass 100). */
  usagePercent: number;
  /** The bar's width in per cent, always within 0 to 100. */
  barWidth: number;
  barLevel: StorageLevel;
  barClass: `progress-${StorageLevel}`;
  /** The error colour from 85 % on, the primary colour below. */
  barColor: string;
  filesTotal: string;
  filesCount: number;
  topUploaders: StorageUploader[];
  databaseOrgEstimated: string;
  databaseTotal: string;
  tables: StorageTableUsage[];
  tableCount: number;
  /** The signed-in user's share; an empty name when the server sent none. */
  userName: string;
  userUsed: string;
  userFilesCount: number;
  userPercentOfOrg: number;
}

const statusLabels: Record<StorageLevel, string> = {
  blocked: 'BLOQUEADO',
  critical: 'CRÍTICO',
  warning: 'ATENÇÃO',
  normal: 'SAUDÁVEL',
};

/** A size the server wrote ("83.4 KB") with the locale's decimal comma; its digits and unit, and
 * any other text, stay as they came ("10.0 GB" reads "10,0 GB"). */
export function localSizeText(text: string | null | undefined): string {
  const match = /^\s*(\d+)\.(\d+)(\s*[A-Za-z]+)\s*$/.exec(text ?? '');
  if (!match) return text ?? '';
  const [, whole, decimals, unit] = match;
  return `${whole},${decimals}${unit}`;
}

type Json = Record<string, unknown>;

const objectOf = (value: unknown): Json =>
  typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Json) : {};

// The server writes sizes with a decimal point ("2.1 GB"); the screens show the locale's comma.
const textOf = (value: unknown, fallback: string): string =>
  localSizeText(typeof value === 'string' && value.trim() !== '' ? value : fallback);

function numberOf(value: unknown): number {
  const number = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  return typeof number === 'number' && Number.isFinite(number) ? number : 0;
}

const listOf = <T>(value: unknown): T[] =>
  Array.isArray(value)
    ? value.filter((row): row is T => typeof row === 'object' && row !== null)
    : [];

function statusLevel(status: unknown): StorageLevel {
  return status === 'blocked' || status === 'critical' || status === 'warning' ? status : 'normal';
}

/** The bar's level: 100 % and over blocked, 85 critical, 70 warning. */
export function storageBarLevel(percent: number): StorageLevel {
  if (percent >= 100) return 'blocked';
  if (percent >= 85) return 'critical';
  if (percent >= 70) return 'warning';
  return 'normal';
}

/** Every figure a screen shows of the storage metrics, with its fallback; any input gives a full set. */
export function storageFigures(
  metrics: StorageMetrics | null | undefined | unknown,
): StorageFigures {
  const m = objectOf(metrics);
  const files = objectOf(m['files']);
  const database = objectOf(m['database']);
  const user = objectOf(m['current_user_storage']);
  const usagePercent = numberOf(m['usage_percent']);
  const level = statusLevel(m['status']);
  const barLevel = storageBarLevel(usagePercent);
  const tables = listOf<StorageTableUsage>(database['tables']);
  return {
    statusLevel: level,
    statusClass: `status-${level}`,
    statusLabel: statusLabels[level],
    used: textOf(m['formatted_used'], noStorageText),
    quota: textOf(m['formatted_quota'], defaultQuotaText),
    available: textOf(m['formatted_available'], defaultQuotaText),
    usagePercent,
    barWidth: Math.min(100, Math.max(0, usagePercent)),
    barLevel,
    barClass: `progress-${barLevel}`,
    barColor: usagePercent >= 85 ? 'var(--danger)' : 'var(--purple)',
    filesTotal: textOf(files['formatted_total'], noStorageText),
    filesCount: numberOf(files['total_files']),
    topUploaders: listOf<StorageUploader>(files['top_uploaders']),
    databaseOrgEstimated: textOf(database['formatted_org_estimated'], noStorageText),
    databaseTotal: textOf(database['formatted_total_database'], noStorageText),
    tables,
    tableCount: tables.length,
    userName: textOf(user['user_name'], ''),
    userUsed: textOf(user['formatted_used'], noStorageText),
    userFilesCount: numberOf(user['files_count']),
    userPercentOfOrg: numberOf(user['percent_of_org']),
  };
}

/** A bar width in per cent for any reported share (table or uploader rows), within 0 to 100. */
export function percentWidth(value: unknown): number {
  return Math.min(100, Math.max(0, numberOf(value)));
}
