import { describe, expect, it } from 'vitest';
import { customFields, detailLines, emptyDetailLists, isDetailList } from './customer-detail-lines';

describe('customer summary lines', () => {
  it.each([
    ['types', { name: 'Varejo', code: 'VAR' }, { label: 'Varejo', value: 'VAR' }],
    ['tags', { description: 'sem nome' }, { label: '—', value: 'sem nome' }],
    [
      'identifiers',
      { identifier_type: 'cpf', value: '123', is_verified: true },
      { label: 'CPF', value: '123', mark: 'Verificado' },
    ],
    ['contacts', { name: 'Ana', phone: '11 9' }, { label: 'Ana', value: '11 9' }],
    [
      'contacts',
      { name: 'Bia', is_primary: true },
      { label: 'Bia', value: 'Sem e-mail', mark: 'Principal' },
    ],
    [
      'addresses',
      { street: 'Rua A', number: '10', district: 'Centro', city: 'Recife', state_code: 'PE' },
      { label: 'Rua A, 10', value: 'Centro · Recife · PE' },
    ],
    [
      'addresses',
      { street: 'Rua B', number: '2', city: 'Natal', state_code: 'RN' },
      { label: 'Rua B, 2', value: 'Natal · RN' },
    ],
    ['relationships', { target_customer_id: 7 }, { label: 'Relacionamento', value: 'Cliente #7' }],
    ['notes', { content: 'Ligar depois' }, { label: 'Ligar depois', value: '—' }],
  ] as const)('%s shows %j as its line', (tab, row, line) => {
    const lists = { ...emptyDetailLists(), [tab]: [row] };
    expect(detailLines(tab, lists)).toEqual([expect.objectContaining(line)]);
  });

  it('leaves the summary tabs and the empty custom values out', () => {
    expect(['overview', 'privacy', 'notes'].map(isDetailList)).toEqual([false, false, true]);
    expect(customFields({ 3: 'Azul', 4: '', 5: null, 6: 0 })).toEqual([
      ['Campo 3', 'Azul'],
      ['Campo 6', '0'],
    ]);
  });
});
