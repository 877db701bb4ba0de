import { SyncQueueItem } from '../../core/offline/sync-queue-item';
import {
  dataOriginText,
  figuresOf,
  operationLabel,
  popoverTitle,
  queuedAtText,
  retryToast,
  syncStatusText,
  syncSubtitle,
  syncTone,
} from './sync-status';

const item = (attempts = 0, lastError?: string): SyncQueueItem => ({
  id: 'q' + Math.random(),
  resource: 'customers',
  method: 'POST',
  label: 'Cliente',
  createdAt: 0,
  attempts,
  ...(lastError ? { lastError } : {}),
});

describe('sync button status', () => {
  // offline before failure before syncing before pending
  it.each([
    ['offline with nothing pending', false, false, [], 'offline', 'Offline'],
    ['offline with a failure', false, true, [item(1)], 'offline', 'Offline'],
    ['a failed attempt while syncing', true, true, [item(2), item()], 'suspended', '1 falha(s)'],
    ['an error without attempts', true, false, [item(0, 'timeout')], 'suspended', '1 falha(s)'],
    ['syncing with items', true, true, [item(), item()], 'pending', 'Sincronizando…'],
    ['syncing with nothing left', true, true, [], 'pending', 'Sincronizando…'],
    ['two pending', true, false, [item(), item()], 'pending', '2 pendente(s)'],
    ['all sent', true, false, [], 'active', 'Online'],
  ])('%s', (_name, online, syncing, items, tone, text) => {
    const figures = figuresOf(online, syncing, items);
    expect(syncTone(figures)).toBe(tone);
    expect(syncStatusText(figures)).toBe(text);
  });

  it.each([
    [
      false,
      false,
      0,
      0,
      'Modo offline ativo. Alterações são salvas com segurança no navegador.',
      'Exibindo dados locais seguros gravados no dispositivo.',
    ],
    [
      true,
      true,
      2,
      1,
      'Sincronizando com o servidor na nuvem…',
      'Dados locais com 2 alteração(ões) pendentes.',
    ],
    [
      true,
      false,
      3,
      2,
      'Atenção: 2 alteração(ões) falharam ao enviar.',
      'Dados locais com 3 alteração(ões) pendentes.',
    ],
    [
      true,
      false,
      1,
      0,
      '1 alteração(ões) na fila de envio.',
      'Dados locais com 1 alteração(ões) pendentes.',
    ],
    [
      true,
      false,
      0,
      0,
      'Tudo atualizado e sincronizado com o servidor.',
      'Conectado. Exibindo dados mais recentes do servidor.',
    ],
  ])(
    'online %s, syncing %s, %i pending, %i failed: popover texts',
    (online, syncing, pending, failed, subtitle, origin) => {
      const figures = { online, syncing, pending, failed };
      expect(syncSubtitle(figures)).toBe(subtitle);
      expect(dataOriginText(figures)).toBe(origin);
    },
  );

  it('names operations, titles and retry outcomes', () => {
    expect(['POST', 'delete', 'PUT', 'PATCH'].map(operationLabel)).toEqual([
      'Criação',
      'Exclusão',
      'Atualização',
      'Atualização',
    ]);
    expect(popoverTitle('Clientes', 'storage')).toBe('Clientes');
    expect(popoverTitle(undefined, 'storage')).toBe('Armazenamento & Arquivos');
    expect(popoverTitle(undefined, 'unknown-thing')).toBe('unknown-thing');
    expect(popoverTitle(undefined, undefined)).toBe('Centro de Sincronização');
    expect(retryToast({ sent: 3, failed: 1 })).toEqual({
      tone: 'error',
      text: '1 alteração(ões) ainda não puderam ser sincronizadas.',
    });
    expect(retryToast({ sent: 2, failed: 0 })).toEqual({
      tone: 'success',
      text: '2 alteração(ões) sincronizadas com sucesso!',
    });
    expect(retryToast({ sent: 0, failed: 0 })).toEqual({
      tone: 'info',
      text: 'Nenhuma alteração pendente para envio.',
    });
  });

  it('writes the queued time as day, month, hour and minute in local time', () => {
    // 2026-03-05 09:07 in São Paulo
    expect(queuedAtText(Date.UTC(2026, 2, 5, 12, 7))).toBe('05/03, 09:07');
    expect(queuedAtText(Number.NaN)).toBe('');
  });
});
