import { HttpErrorResponse } from '@angular/common/http';
import { GENERIC_SAVE_ERROR, isTransient, refusalMessage } from './composer-persistence';

const http = (status: number, error: unknown) =>
  new HttpErrorResponse({ status, error, url: '/api/v1/sales' });

describe('what a failed save tells the user', () => {
  it.each([
    [
      'a refusal with the service text',
      http(422, { message: 'Estoque insuficiente para Bolo.' }),
      'Estoque insuficiente para Bolo.',
    ],
    ['a refusal without text', http(409, {}), GENERIC_SAVE_ERROR],
    [
      'an HTML page with 200',
      http(200, { error: new SyntaxError('Unexpected token <'), text: '<!doctype html>' }),
      GENERIC_SAVE_ERROR,
    ],
    [
      'a parse failure as the body',
      http(200, new SyntaxError('Unexpected token <')),
      GENERIC_SAVE_ERROR,
    ],
    ['a server error page', http(502, { message: 'Bad gateway' }), GENERIC_SAVE_ERROR],
    ['a bare parser error', new SyntaxError('Unexpected token <'), GENERIC_SAVE_ERROR],
    ['a plain error of the app', new Error('Informe o cliente.'), 'Informe o cliente.'],
    ['nothing', null, GENERIC_SAVE_ERROR],
  ])('%s', (_case, error, message) => {
    expect(refusalMessage(error)).toBe(message);
  });

  it('retries only what had no answer or a server error', () => {
    expect([0, 200, 422, 503].map((status) => isTransient(http(status, null)))).toEqual([
      true,
      false,
      false,
      true,
    ]);
  });
});
