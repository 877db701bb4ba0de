// Sizes, initials and the texts that carry an item's name, as the files screen shows them.

export { formatBytes } from '../shared/format/number';

/**
 * The first letters of a name's first two words (or its first two characters for one word),
 * else the first two characters of the e-mail, else "AR"; always upper-cased.
 */
export function uploaderInitials(name?: string | null, email?: string | null): string {
  const words = (name ?? '').trim().split(/\s+/).filter(Boolean);
  if (words.length > 1) return (firstChar(words[0]) + firstChar(words[1])).toUpperCase();
  if (words.length === 1) return Array.from(words[0]).slice(0, 2).join('').toUpperCase();
  const mail = (email ?? '').trim();
  if (mail) return Array.from(mail).slice(0, 2).join('').toUpperCase();
  return 'AR';
}

function firstChar(word: string): string {
  return Array.from(word)[0] ?? '';
}

/** A name between double quotation marks, between the two parts of a text. */
export function quoted(before: string, name: string | null | undefined, after = ''): string {
  return `${before}"${name ?? ''}"${after}`;
}

export const storageTexts = {
  folderCreated: (name?: string) => quoted('Pasta ', name, ' criada com sucesso.'),
  moved: (name?: string) => quoted('', name, ' foi movido com sucesso.'),
  uploaded: (name?: string) => quoted('Arquivo ', name, ' enviado com sucesso!'),
  queuedLabel: (isFolder: boolean, name?: string) =>
    quoted(isFolder ? 'Excluir pasta ' : 'Excluir arquivo ', name),
  queuedToast: (name?: string) =>
    quoted('Modo offline: exclusão de ', name, ' adicionada à fila de sincronização.'),
  folderDeleted: (name?: string) => quoted('Pasta ', name, ' excluído'),
  fileDeleted: (name?: string) => quoted('Arquivo ', name, ' excluído. Espaço liberado!'),
} as const;
