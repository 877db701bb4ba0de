/**
 * A feedback message with its answer. The sender's inbox reads the first group of fields;
 * the administration console also reads the sender, origin and screenshot.
 */
export interface Feedback {
  id: string | number;
  type: string;
  status: string;
  message: string;
  created_at: string;
  admin_response?: string | null;
  responded_at?: string | null;
  response_unread?: boolean;
  response_viewed_at?: string | null;
  screenshot_data?: string | null;
  page_path?: string | null;
  user_name?: string | null;
  user_email?: string | null;
  organization_name?: string | null;
  updated_at?: string | null;
}

/** What the feedback dialog posts; `screenshot_data` only when an area was captured. */
export interface FeedbackSubmission {
  type: FeedbackType;
  message: string;
  screenshot_data?: string;
  page_path: string;
}

export type FeedbackType = 'improvement' | 'bug' | 'idea' | 'alternative' | 'question' | 'praise';
export type FeedbackStatus = 'new' | 'reviewing' | 'planned' | 'resolved' | 'closed';

export const defaultFeedbackType: FeedbackType = 'improvement';

/** In the order the choices are offered. */
export const feedbackTypes: readonly FeedbackType[] = [
  'improvement',
  'bug',
  'idea',
  'alternative',
  'question',
  'praise',
];

export const feedbackTypeLabels: Readonly<Record<FeedbackType, string>> = {
  improvement: 'Melhoria',
  bug: 'Bug',
  idea: 'Ideia',
  alternative: 'Eu faria diferente',
  question: 'Dúvida',
  praise: 'Elogio',
};

export const feedbackStatuses: readonly FeedbackStatus[] = [
  'new',
  'reviewing',
  'planned',
  'resolved',
  'closed',
];

/** As the sender reads them: a new feedback has been "received" from their side. */
export const feedbackStatusLabels: Readonly<Record<FeedbackStatus, string>> = {
  new: 'Recebido',
  reviewing: 'Em análise',
  planned: 'Planejado',
  resolved: 'Resolvido',
  closed: 'Encerrado',
};

export function isFeedbackType(value: unknown): value is FeedbackType {
  return typeof value === 'string' && Object.hasOwn(feedbackTypeLabels, value);
}

export function isFeedbackStatus(value: unknown): value is FeedbackStatus {
  return typeof value === 'string' && Object.hasOwn(feedbackStatusLabels, value);
}

/** The type's label; an unknown type is shown as it came. */
export function feedbackTypeLabel(type: string): string {
  return isFeedbackType(type) ? feedbackTypeLabels[type] : type;
}

/** The sender's status label; an unknown status shows none. */
export function feedbackStatusLabel(status: string): string {
  return isFeedbackStatus(status) ? feedbackStatusLabels[status] : '';
}

/** As the administration console reads them; its list filters and badge tones sit beside. */
export const feedbackConsoleStatusLabels: Readonly<Record<FeedbackStatus, string>> = {
  new: 'Novo',
  reviewing: 'Em análise',
  planned: 'Planejado',
  resolved: 'Resolvido',
  closed: 'Encerrado',
};

export const feedbackStatusFilterOptions: Readonly<Record<FeedbackStatus, string>> = {
  new: 'Novos',
  reviewing: 'Em análise',
  planned: 'Planejados',
  resolved: 'Resolvidos',
  closed: 'Encerrados',
};

export const feedbackTypeFilterOptions: Readonly<Record<FeedbackType, string>> = {
  improvement: 'Melhorias',
  bug: 'Bugs',
  idea: 'Ideias',
  alternative: 'Faria diferente',
  question: 'Dúvidas',
  praise: 'Elogios',
};

/** Tones of `app-status-badge`. */
export const feedbackStatusTones: Readonly<Record<FeedbackStatus, string>> = {
  new: 'pending',
  reviewing: 'suspended',
  planned: 'suspended',
  resolved: 'active',
  closed: 'inactive',
};

/** The console's status label; an unknown status is shown as it came. */
export function feedbackConsoleStatusLabel(status: string): string {
  return isFeedbackStatus(status) ? feedbackConsoleStatusLabels[status] : status;
}

export function feedbackStatusTone(status: string): string {
  return isFeedbackStatus(status) ? feedbackStatusTones[status] : 'inactive';
}
