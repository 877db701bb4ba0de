import { formatDateTime } from '../../shared/format/date';

/** "dd/MM/yyyy, HH:mm" in local time; empty for a missing or unreadable date. */
export function formatFeedbackDateTime(value: string | number | Date | null | undefined): string {
  return formatDateTime(value, '', ', ');
}
