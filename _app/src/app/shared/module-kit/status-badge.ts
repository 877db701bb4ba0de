export type StatusTone = 'active' | 'suspended' | 'pending' | 'development' | 'inactive';

const TONES: Record<string, StatusTone> = {
  active: 'active',
  ativo: 'active',
  suspended: 'suspended',
  suspenso: 'suspended',
  pending: 'pending',
  pendente: 'pending',
  development: 'development',
  desenvolvimento: 'development',
};

const TEXTS: Record<StatusTone, string> = {
  active: 'Ativo',
  suspended: 'Suspenso',
  pending: 'Pendente',
  development: 'Em desenvolvimento',
  inactive: 'Inativo',
};

/** The tone of a status, without regard to case; anything unknown is inactive. */
export function statusTone(status: string | null | undefined): StatusTone {
  return TONES[String(status ?? '').toLowerCase()] ?? 'inactive';
}

/** The label when set, else the tone's text. */
export function statusText(status: string | null | undefined, label?: string | null): string {
  return label ? label : TEXTS[statusTone(status)];
}
