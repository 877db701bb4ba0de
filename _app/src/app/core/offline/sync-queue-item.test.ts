import { HttpErrorResponse } from '@angular/common/http';

import {
  SyncQueueItem,
  getErrorMessage,
  resolveQueueItemUrl,
  translateSyncError,
} from './sync-queue-item';

describe('translateSyncError', () => {
  it.each([
    ['', ''],
    [null, ''],
    ['TypeError: Failed to fetch', 'Erro de conexão com o servidor'],
    ['Sem conexão', 'Erro de conexão com o servidor'],
    ['Name already exists', 'Registro já existente ou em uso'],
    ['Http failure response: 404 Not Found', 'Registro não encontrado no servidor'],
    ['not found (401)', 'Registro não encontrado no servidor'],
    ['field is REQUIRED', 'Campo obrigatório ausente'],
    ['Validation failed', 'Erro de validação dos dados'],
    ['status 403', 'Você não tem permissão para esta ação'],
    ['Unauthorized', 'Sua sessão expirou; autentique-se novamente'],
    ['Algo estranho', 'Algo estranho'],
  ])('%j → %j', (text, message) => expect(translateSyncError(text)).toBe(message));
});

describe('getErrorMessage', () => {
  const http = (error: unknown, status = 422) =>
    new HttpErrorResponse({ error, status, statusText: 'Bad', url: '/api/v1/x' });
  it.each([
    ['a text body', http('conflito'), 'conflito'],
    ['the body’s error field', http({ error: 'duplicate', message: 'ignored' }), 'duplicate'],
    ['the body’s message field', http({ message: 'campo ausente' }), 'campo ausente'],
    ['the error’s own message', new Error('host down'), 'host down'],
    [
      'an empty body falls to the message',
      http(''),
      'Http failure response for /api/v1/x: 422 Bad',
    ],
    ['only a status', { status: 502 }, 'Falha de comunicação com o servidor (502)'],
    ['nothing usable', 'just text', 'Não foi possível sincronizar esta alteração'],
  ])('%s', (_, error, message) => expect(getErrorMessage(error)).toBe(message));
});

describe('resolveQueueItemUrl', () => {
  const item = (extra: Partial<SyncQueueItem>): SyncQueueItem => ({
    id: 'q',
    resource: 'x',
    method: 'POST',
    label: '',
    createdAt: 0,
    attempts: 0,
    ...extra,
  });
  it.each([
    [{ url: '/api/v1/custom', resource: 'storage' }, '/api/v1/custom'],
    [{ resource: 'storage', method: 'DELETE', recordId: 12 }, '/api/v1/storage/files/12'],
    [{ resource: 'storage', method: 'delete', recordId: '../x' }, '/api/v1/storage/files/..%2Fx'],
    [{ resource: 'storage', method: 'PUT', recordId: 12 }, undefined],
    [{ resource: 'settings', method: 'PUT' }, '/api/v1/settings/organization/profile'],
    [{ resource: 'settings', method: 'POST' }, undefined],
    [{ resource: 'tags', method: 'POST' }, undefined],
  ])('%j → %s', (extra, url) => expect(resolveQueueItemUrl(item(extra))).toBe(url));
});
