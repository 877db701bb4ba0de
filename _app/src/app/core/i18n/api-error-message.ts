import type { AuthTexts } from '../../../i18n/auth.dictionary';
import { lookupText } from './text-lookup';

const genericError = 'Ocorreu um erro. Tente novamente.';

interface Rule {
  words: readonly string[];
  status?: number;
  key: string;
  fallback: string;
}

// Order matters: the first matching rule wins.
const rules: readonly Rule[] = [
  {
    words: ['credentials', 'credenciais', 'unauthorized'],
    status: 401,
    key: 'login.errors.invalidCredentials',
    fallback: 'Credenciais inválidas.',
  },
  {
    words: ['invalid request', 'bad request', 'requisicao invalida', 'requisição inválida'],
    status: 400,
    key: 'login.errors.invalidRequest',
    fallback: 'Requisição inválida. Verifique os dados informados.',
  },
  {
    words: ['exist', 'already', 'duplicate'],
    status: 409,
    key: 'register.userExists',
    fallback: 'Este e-mail já está cadastrado.',
  },
  { words: ['inactive', 'inativo'], key: 'login.errors.userInactive', fallback: 'Conta inativa.' },
  {
    words: ['pending', 'pendente'],
    key: 'login.errors.userPending',
    fallback: 'Conta aguardando aprovação.',
  },
  {
    words: ['rate', 'many requests'],
    status: 429,
    key: 'login.errors.rateLimited',
    fallback: 'Muitas tentativas. Tente novamente mais tarde.',
  },
];

function textOf(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined;
}

// An HTML page (a proxy's error page, say) is no message to show the user.
function bodyText(value: unknown): string | undefined {
  const text = textOf(value);
  return text !== undefined && text.trimStart().startsWith('<') ? undefined : text;
}

/** The server's message and status out of an HTTP error (or anything thrown). */
export function apiErrorParts(error: unknown): { message: string; status: number } {
  if (typeof error !== 'object' || error === null) {
    return { message: textOf(error) ?? '', status: 0 };
  }
  const e = error as Record<string, unknown>;
  const body = e['error'];
  const bodyRecord =
    typeof body === 'object' && body !== null ? (body as Record<string, unknown>) : {};
  // An HTTP error's own `message` is the client's "Http failure response for <url>", not the server's.
  const ownMessage = e['name'] === 'HttpErrorResponse' ? undefined : textOf(e['message']);
  const message =
    bodyText(body) ??
    textOf(bodyRecord['error']) ??
    textOf(bodyRecord['message']) ??
    ownMessage ??
    '';
  const status = typeof e['status'] === 'number' ? e['status'] : 0;
  return { message, status };
}

/** A message of the sign-in texts for an API error of the sign-in pages. */
export function apiErrorMessage(error: unknown, texts: AuthTexts): string {
  const { message, status } = apiErrorParts(error);
  const lower = message.toLowerCase();
  const pick = (key: string, fallback: string) => lookupText(texts, key) || fallback;
  for (const rule of rules) {
    if (
      rule.words.some((word) => lower.includes(word)) ||
      (rule.status !== undefined && status === rule.status)
    ) {
      return pick(rule.key, rule.fallback);
    }
  }
  if (message !== '' && !/[\s.]/.test(message)) return pick('login.error', genericError);
  return message || pick('login.error', genericError);
}

/** The API's own `error` text of a failed request, else the screen's fallback. */
export function apiErrorText(error: unknown, fallback: string): string {
  if (typeof error !== 'object' || error === null) return fallback;
  const body = (error as { error?: unknown }).error;
  if (typeof body !== 'object' || body === null) return fallback;
  const text = (body as { error?: unknown }).error;
  return typeof text === 'string' && text.trim() !== '' ? text : fallback;
}
