import { formatDateTime } from '../../shared/format/date';

/** An event code as words: `member.role_added` reads "Member Role Added"; accented letters stay inside their word. */
export function formatAuditAction(action: string | null | undefined): string {
  const text = typeof action === 'string' && action !== '' ? action : 'Alteração registrada';
  return text
    .replace(/[._-]+/g, ' ')
    .replace(
      /[\p{L}\p{N}][\p{L}\p{M}\p{N}]*/gu,
      (word) => word.charAt(0).toUpperCase() + word.slice(1),
    );
}

/** dd/MM/yyyy HH:mm in local time; a date that cannot be read gives empty text. */
export function formatAuditDate(value: string | null | undefined): string {
  return formatDateTime(value, '');
}
