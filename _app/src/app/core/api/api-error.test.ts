import { HttpErrorResponse } from '@angular/common/http';

import { ApiErrorReading, readApiError } from './api-error';

describe('readApiError', () => {
  const http = (status: number, error: unknown) =>
    new HttpErrorResponse({ status, error, statusText: 'Bad', url: '/api/v1/x' });
  const summary = (status: number) => `Http failure response for /api/v1/x: ${status} Bad`;

  it.each<[string, unknown, ApiErrorReading]>([
    [
      'a code and a message',
      http(409, { error: 'slug_already_taken', message: ' Em uso ' }),
      { status: 409, error: 'slug_already_taken', message: 'Em uso', summary: summary(409) },
    ],
    [
      'an error object with a message and fields',
      http(422, { error: { message: 'Inválido', fields: { name: 'obrigatório' } } }),
      { status: 422, detail: 'Inválido', fields: { name: 'obrigatório' }, summary: summary(422) },
    ],
    [
      'fields on a body without error',
      http(422, { message: 'Revise', fields: { name: 'curto' } }),
      { status: 422, message: 'Revise', fields: { name: 'curto' }, summary: summary(422) },
    ],
    [
      'a code beside fields: the fields are not the code’s',
      http(422, { error: 'invalid', fields: { name: 'x' } }),
      { status: 422, error: 'invalid', summary: summary(422) },
    ],
    [
      'a text body',
      http(400, ' Documento duplicado '),
      {
        status: 400,
        body: 'Documento duplicado',
        text: 'Documento duplicado',
        summary: summary(400),
      },
    ],
    [
      'an HTML page is a body but no text',
      http(502, '<html><body>Bad gateway</body></html>'),
      { status: 502, body: '<html><body>Bad gateway</body></html>', summary: summary(502) },
    ],
    [
      'blank and non-text parts are absent',
      http(400, { error: '  ', message: 42 }),
      { status: 400, summary: summary(400) },
    ],
    [
      'a parse failure as the body is the client’s',
      http(422, new SyntaxError('Unexpected token <')),
      { status: 422, summary: summary(422) },
    ],
    ['no answer', http(0, null), { status: 0, summary: summary(0) }],
    ['a thrown Error', new Error(' host down '), { own: 'host down' }],
    ['a thrown text', 'Falha ao acessar x', { own: 'Falha ao acessar x' }],
    ['a plain object', { status: 502, message: 'gateway' }, { status: 502, own: 'gateway' }],
    ['nothing', null, {}],
  ])('%s', (_name, failure, reading) => {
    expect(readApiError(failure)).toEqual(reading);
  });
});
