import { readApiError } from '../../core/api/api-error';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { getAvatarColor, type AvatarColor } from '../../shared/utils/avatar';
import { PlatformUser, PlatformUserRecord } from '../platform.models';

/** Text as the users list shows it: anything else, and the words undefined and null, are empty. */
export function cleanText(value: unknown): string {
  if (typeof value !== 'string') return '';
  const word = value.trim().toLowerCase();
  return word === 'undefined' || word === 'null' ? '' : value;
}

export function cleanUser(record: PlatformUserRecord): PlatformUser {
  const optional = (value: unknown) => cleanText(value) || undefined;
  const user: PlatformUser = {
    id: record.id,
    first_name: cleanText(record.first_name),
    last_name: cleanText(record.last_name),
    email: cleanText(record.email),
    phone: cleanText(record.phone) || null,
    email_verified_at: cleanText(record.email_verified_at) || null,
    status: typeof record.status === 'string' && record.status ? record.status : 'pending',
    avatar_url: record.avatar_url ?? null,
    photo_url: record.photo_url ?? null,
  };
  const language = optional(record.language);
  const created = optional(record.created_at);
  if (language) user.language = language;
  if (created) user.created_at = created;
  return user;
}

export function displayName(user: PlatformUser): string {
  const name = [user.first_name, user.last_name].filter((part) => part.trim() !== '').join(' ');
  return name || user.email || 'Usuário sem nome';
}

export function avatarUrl(user: PlatformUser): string | null {
  return user.avatar_url || user.photo_url || null;
}

export function userInitials(user: PlatformUser): string {
  const source = user.first_name.trim() || user.email.trim();
  return source ? source.slice(0, 2).toUpperCase() : '?';
}

export function userColor(user: PlatformUser): AvatarColor {
  const names = [user.first_name, user.last_name].filter((part) => part !== '').join(' ');
  return getAvatarColor(user.email || names || String(user.id));
}

export type UserAction =
  'approve' | 'status' | 'sessions' | 'reset' | 'verify' | 'impersonate' | 'delete';

const phrases: Record<Exclude<UserAction, 'delete'>, string> = {
  approve: 'aprovar esta conta',
  status: 'alterar o status desta conta',
  sessions: 'encerrar as sessões ativas',
  reset: 'enviar redefinição de senha',
  verify: 'reenviar a verificação de e-mail',
  impersonate: 'acessar como este usuário',
};

export function actionPhrase(action: UserAction, status: string | null | undefined): string {
  if (action !== 'delete') return phrases[action];
  if (status === 'active') return 'excluir permanentemente esta conta e seus dados associados';
  const word = status === 'suspended' ? 'suspenso' : status || 'desconhecido';
  return `excluir permanentemente esta conta (usuário ${word}) e seus dados associados`;
}

/** The toast of a refused deletion. */
export function deleteErrorMessage(error: unknown): string {
  const reading = readApiError(error);
  const status = reading.status;
  if (status === 400 || status === 403 || status === 409) {
    const message = reading.error ?? reading.message ?? '';
    const lower = message.toLowerCase();
    if (['inactive', 'suspended', 'status'].some((word) => lower.includes(word))) {
      return 'Não é possível excluir este usuário pois ele está com status inativo/suspenso. Ative o usuário primeiro ou entre em contato com o suporte.';
    }
    return message || 'Não foi possível excluir o usuário.';
  }
  return apiErrorText(error, 'Não foi possível concluir a ação.');
}

const lower = (value: unknown) => (typeof value === 'string' ? value : '').toLowerCase();

/** The users' on-screen filter: the search over names and e-mail, and the status unless `all`. */
export function filterUsers(
  rows: readonly PlatformUser[],
  search: string,
  status: string,
): PlatformUser[] {
  const needle = search.trim().toLowerCase();
  return rows.filter((user) => {
    const haystack = lower([user.first_name, user.last_name, user.email].join(' '));
    if (needle && !haystack.includes(needle)) return false;
    return status === 'all' || lower(user.status || 'pending') === status;
  });
}

/** A page filtered on screen by the text of some members, joined by blanks. */
export function filterByText<T>(
  rows: readonly T[],
  search: string,
  members: (row: T) => unknown[],
): T[] {
  const needle = search.trim().toLowerCase();
  if (!needle) return [...rows];
  return rows.filter((row) =>
    members(row)
      .map((value) => (value === null || value === undefined ? '' : String(value)))
      .join(' ')
      .toLowerCase()
      .includes(needle),
  );
}
