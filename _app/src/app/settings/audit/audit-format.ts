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

const two = (n: number) => String(n).padStart(2, '0');

/** dd/MM/yyyy HH:mm in local time; a date that cannot be read gives empty text. */
export function formatAuditDate(value: string | null | undefined): string {
  if (typeof value !== 'string' || value.trim() === '') return '';
  const date = new Date(value);
  if (Number.isNaN(date.getTime())) return '';
  return `${two(date.getDate())}/${two(date.getMonth() + 1)}/${date.getFullYear()} ${two(date.getHours())}:${two(date.getMinutes())}`;
}
