import { HttpErrorResponse } from '@angular/common/http';

import { apiErrorText } from './api-error-message';

describe('apiErrorText', () => {
  const http = (error: unknown) => new HttpErrorResponse({ status: 400, error });
  it.each([
    ['the body error text', http({ error: 'Nome já usado' }), 'Nome já usado'],
    ['a body with only a message', http({ message: 'x' }), 'Falhou.'],
    ['a blank error text', http({ error: '  ' }), 'Falhou.'],
    ['an error code that is not text', http({ error: 42 }), 'Falhou.'],
    ['a text body (an HTML page)', http('<html>'), 'Falhou.'],
    ['no body', http(null), 'Falhou.'],
    ['a thrown Error', new Error('boom'), 'Falhou.'],
    ['nothing at all', undefined, 'Falhou.'],
  ])('%s', (_name, error, expected) => {
    expect(apiErrorText(error, 'Falhou.')).toBe(expected);
  });
});
