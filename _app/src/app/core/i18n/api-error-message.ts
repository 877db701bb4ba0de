import type { AuthTexts } from '../../../i18n/auth.dictionary';
import { readApiError } from '../api/api-error';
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

/** A message of the sign-in texts for an API error of the sign-in pages. */
export function apiErrorMessage(error: unknown, texts: AuthTexts): string {
  const reading = readApiError(error);
  const message = reading.text ?? reading.error ?? reading.message ?? reading.own ?? '';
  const status = reading.status ?? 0;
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
  return readApiError(error).error ?? fallback;
}
