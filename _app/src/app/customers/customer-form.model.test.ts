import { HttpErrorResponse } from '@angular/common/http';
import { describe, expect, it } from 'vitest';
import {
  CustomerFormSources,
  customerFormFrom,
  customerSaveBody,
  newCustomerForm,
  pickCustomerPayload,
  readCustomerApiError,
  readCustomerField,
  writeCustomerField,
} from './customer-form.model';
import { resolveCustomerFormTabs } from './customer-form-layout';
import { definitions, layoutWith } from './customer-form-testing';

describe('form values', () => {
  it('routes custom fields, the fiscal document and record keys to their sources', () => {
    const state = {
      form: newCustomerForm(),
      custom: {} as Record<string, unknown>,
      identifier: '',
    };
    const sources: CustomerFormSources = {
      form: () => state.form,
      customValues: () => state.custom,
      identifierValue: () => state.identifier,
      setFormField: (key, value) => (state.form = { ...state.form, [key]: value }),
      setCustomValue: (key, value) => (state.custom = { ...state.custom, [key]: value }),
      setIdentifier: (value) => (state.identifier = value),
    };
    const tabs = resolveCustomerFormTabs(
      layoutWith([
        {
          id: 't',
          name: 'A',
          sections: [
            { id: 's', name: 'S', description: '', columns: 2, fields: [{ id: 'custom:8' }] },
          ],
        },
      ]),
      definitions,
    );
    const all = tabs[0].sections.flatMap((s) => s.fields);
    const by = (key: string) => all.find((f) => f.key === key)!;
    writeCustomerField(by('display_name'), 'Ana', sources);
    writeCustomerField(by('identifier'), null, sources);
    expect(readCustomerField(by('identifier'), sources)).toBe('');
    writeCustomerField(by('identifier'), 12345, sources);
    writeCustomerField(by('custom:8'), '3.5', sources);
    expect(readCustomerField(by('display_name'), sources)).toBe('Ana');
    expect(readCustomerField(by('custom:8'), sources)).toBe('3.5');
    expect(state.identifier).toBe('12345');
    expect(state.form['identifier']).toBeUndefined();
    expect(readCustomerField(by('display_name'), { ...sources, form: () => null })).toBe('');
  });

  it('keeps only writable keys, and sends a typed document that is not the one shown', () => {
    const form = {
      ...newCustomerForm(),
      id: 3,
      created_at: 'x',
      primaryIdentifier: {},
      display_name: 'Ana',
    };
    // The record's own keys stay behind; every field the form edits goes as it is.
    expect(pickCustomerPayload(form)).toStrictEqual({ ...newCustomerForm(), display_name: 'Ana' });
    expect(customerSaveBody(form, ' 123.456.789-09 ', '')['primary_identifier']).toBe(
      '123.456.789-09',
    );
    expect('primary_identifier' in customerSaveBody(form, '***.***.789-**', '***.***.789-**')).toBe(
      false,
    );
    expect('primary_identifier' in customerSaveBody(form, '   ', '')).toBe(false);
    expect(customerFormFrom({ display_name: 'B', legal_hold: undefined }).legal_hold).toBe(false);
  });
});

describe('readCustomerApiError', () => {
  const http = (status: number, error: unknown) =>
    new HttpErrorResponse({ status, error, url: '/api/v1/customers' });

  it.each<[string, unknown, string]>([
    [
      'field messages, empty ones skipped',
      http(422, { error: { fields: { display_name: 'obrigatório', legal_name: '' } } }),
      'display_name: obrigatório',
    ],
    ['inner message', http(400, { error: { message: 'CPF inválido' } }), 'CPF inválido'],
    ['plain text body', http(400, 'Documento duplicado'), 'Documento duplicado'],
    ['body message', http(400, { message: 'Falhou aqui' }), 'Falhou aqui'],
    [
      'a bare error code is no message',
      http(400, { error: 'Não foi possível salvar o cliente.' }),
      'Não foi possível salvar o cliente.',
    ],
    [
      'HTML body falls to the status',
      http(403, '<!DOCTYPE html><html><body>Forbidden</body></html>'),
      'Você não tem permissão para salvar clientes.',
    ],
    [
      'client summary falls to the status',
      http(409, null),
      'Já existe um registro com este código.',
    ],
    ['422 without body', http(422, null), 'Dados inválidos. Revise os campos destacados.'],
    ['no connection', http(0, null), 'Sem conexão com o servidor.'],
    [
      '500 with HTML body',
      http(502, '<html><h1>Bad gateway</h1></html>'),
      'Não foi possível salvar o cliente.',
    ],
    [
      'host error text',
      new Error('Falha ao acessar http://x: recusada'),
      'Falha ao acessar http://x: recusada',
    ],
  ])('%s', (_, error, message) => expect(readCustomerApiError(error)).toBe(message));

  it('takes the caller fallback', () => {
    expect(readCustomerApiError(http(500, null), 'Não foi possível salvar o registro.')).toBe(
      'Não foi possível salvar o registro.',
    );
  });
});
