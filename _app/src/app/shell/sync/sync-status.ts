import { SyncQueueItem, isFailedItem, resourceLabel } from '../../core/offline/sync-queue-item';

export type SyncTone = 'offline' | 'suspended' | 'pending' | 'active';

export interface SyncFigures {
  online: boolean;
  syncing: boolean;
  pending: number;
  failed: number;
}

export function figuresOf(
  online: boolean,
  syncing: boolean,
  items: readonly SyncQueueItem[],
): SyncFigures {
  return { online, syncing, pending: items.length, failed: items.filter(isFailedItem).length };
}

/** Offline first, then a failure, then sending or waiting, else all is well. */
export function syncTone(f: SyncFigures): SyncTone {
  if (!f.online) return 'offline';
  if (f.failed > 0) return 'suspended';
  if (f.syncing || f.pending > 0) return 'pending';
  return 'active';
}

export function syncStatusText(f: SyncFigures): string {
  if (!f.online) return 'Offline';
  if (f.failed > 0) return `${f.failed} falha(s)`;
  if (f.syncing) return 'Sincronizando…';
  if (f.pending > 0) return `${f.pending} pendente(s)`;
  return 'Online';
}

export function syncSubtitle(f: SyncFigures): string {
  if (!f.online) return 'Modo offline ativo. Alterações são salvas com segurança no navegador.';
  if (f.syncing) return 'Sincronizando com o servidor na nuvem…';
  if (f.failed > 0) return `Atenção: ${f.failed} alteração(ões) falharam ao enviar.`;
  if (f.pending > 0) return `${f.pending} alteração(ões) na fila de envio.`;
  return 'Tudo atualizado e sincronizado com o servidor.';
}

export function dataOriginText(f: SyncFigures): string {
  if (!f.online) return 'Exibindo dados locais seguros gravados no dispositivo.';
  if (f.pending > 0) return `Dados locais com ${f.pending} alteração(ões) pendentes.`;
  return 'Conectado. Exibindo dados mais recentes do servidor.';
}

export function popoverTitle(
  moduleTitle: string | undefined,
  resource: string | undefined,
): string {
  if (moduleTitle) return moduleTitle;
  if (resource) return resourceLabel(resource);
  return 'Centro de Sincronização';
}

export function operationLabel(method: string): string {
  const upper = String(method ?? '').toUpperCase();
  if (upper === 'POST') return 'Criação';
  if (upper === 'DELETE') return 'Exclusão';
  return 'Atualização';
}

const queuedAtFormat = new Intl.DateTimeFormat('pt-BR', {
  day: '2-digit',
  month: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
});

/** Day, month, hour and minute as pt-BR writes them ("16/12, 14:05"); empty when not a time. */
export function queuedAtText(createdAt: number): string {
  const date = new Date(createdAt);
  return Number.isNaN(date.getTime()) ? '' : queuedAtFormat.format(date);
}

export function retryToast(result: { sent: number; failed: number }): {
  tone: 'error' | 'success' | 'info';
  text: string;
} {
  if (result.failed > 0) {
    return {
      tone: 'error',
      text: `${result.failed} alteração(ões) ainda não puderam ser sincronizadas.`,
    };
  }
  if (result.sent > 0) {
    return { tone: 'success', text: `${result.sent} alteração(ões) sincronizadas com sucesso!` };
  }
  return { tone: 'info', text: 'Nenhuma alteração pendente para envio.' };
}
