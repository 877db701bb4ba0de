import type { CustomFieldDefinition } from '../core/api/custom-field.models';
import type { Supplier } from '../core/api/supplier.models';
import { bulkToast, confirmTexts } from './supplier-bulk';
import { sortLabel } from './supplier-columns';
import { addressLine } from './supplier-detail/address-line';
import {
  paymentTermsText,
  safeWebsiteUrl,
  supplierDisplayName,
  supplierStatusText,
} from './supplier-display';
import { supplierHealth } from './supplier-health';
import {
  fieldOptions,
  isEmptyValue,
  orderedCustomFields,
  supplierRoute,
} from './supplier-page/supplier-fields';

const supplier = (over: Partial<Supplier> = {}): Supplier => ({
  legal_name: 'Alfa Ltda',
  tax_id: '12.345.678/0001-90',
  email: 'a@alfa.test',
  phone: '',
  payment_terms_days: 30,
  status: 'active',
  is_archived: false,
  ...over,
});

describe('supplier health', () => {
  it.each<[string, Supplier[], number, string, string, string[]]>([
    [
      'four active, one without tax id and two without terms',
      [
        supplier({ tax_id: ' ' }),
        supplier({ payment_terms_days: 0 }),
        supplier({ payment_terms_days: null }),
        supplier(),
        supplier({ is_archived: true, tax_id: '' }),
        supplier({ status: 'inactive', email: '' }),
      ],
      75,
      'Base em revisão',
      '3 pontos pedem atenção',
      ['1 fornecedores', '0 contatos', '2 condições'],
    ],
    [
      'no active supplier',
      [supplier({ status: 'inactive' })],
      100,
      'Base saudável',
      '0 pontos pedem atenção',
      ['0 fornecedores', '0 contatos', '0 condições'],
    ],
    [
      'exactly 80',
      [
        supplier({ email: ' ', phone: '' }),
        supplier(),
        supplier({ tax_id: '', payment_terms_days: 0 }),
        supplier(),
        supplier(),
      ],
      80,
      'Base saudável',
      '3 pontos pedem atenção',
      ['1 fornecedores', '1 contatos', '1 condições'],
    ],
    [
      'one point',
      [supplier({ tax_id: '' })],
      67,
      'Base em revisão',
      '1 ponto pede atenção',
      ['1 fornecedores', '0 contatos', '0 condições'],
    ],
  ])('%s', (_, rows, score, summary, attention, labels) => {
    const health = supplierHealth(rows);
    expect([health.score, health.summary, health.attention]).toEqual([score, summary, attention]);
    expect(health.items.map((i) => i.label)).toEqual(labels);
  });
});

describe('bulk answers and confirmations', () => {
  it.each<[Parameters<typeof bulkToast>[0], Parameters<typeof bulkToast>[1], string, string]>([
    [
      'delete',
      { deleted: 2, blocked: [9] },
      'error',
      '2 excluído(s). 1 vinculado(s) ao catálogo não puderam ser excluídos.',
    ],
    ['delete', { deleted: 1, blocked: [] }, 'success', 'Fornecedor excluído.'],
    ['delete', { deleted: 3 }, 'success', '3 fornecedores excluídos.'],
    ['delete', {}, 'success', '0 fornecedores excluídos.'],
    ['restore', { affected: 1 }, 'success', 'Fornecedor restaurado.'],
    ['restore', { affected: 4 }, 'success', '4 fornecedores restaurados.'],
    ['archive', { affected: 1 }, 'success', 'Fornecedor arquivado.'],
    ['archive', null, 'success', '0 fornecedores arquivados.'],
  ])('%s %j', (action, result, tone, message) => {
    expect(bulkToast(action, result)).toEqual({ tone, message });
  });

  it('words one and many ids apart', () => {
    expect(confirmTexts({ action: 'delete', ids: [1] })).toMatchObject({
      title: 'Excluir fornecedor',
      warning: 'A exclusão é definitiva e não pode ser desfeita.',
      confirm: 'Excluir definitivamente',
      destructive: true,
    });
    expect(confirmTexts({ action: 'delete', ids: [1, 2, 3] }).title).toBe('Excluir 3 fornecedores');
    expect(confirmTexts({ action: 'restore', ids: [1, 2] })).toMatchObject({
      title: 'Restaurar 2 fornecedores',
      warning: 'Os registros saem da lista ativa e podem ser restaurados depois.',
      confirm: 'Restaurar',
      destructive: false,
    });
    expect(confirmTexts({ action: 'archive', ids: [5] }).title).toBe('Arquivar fornecedor');
  });
});

describe('supplier texts', () => {
  it.each<[string, string]>([
    ['legal_name', 'Razão social · crescente'],
    ['-updated_at', 'Atualizado em · decrescente'],
    ['-nothing', 'Atualizado recentemente'],
    ['', 'Atualizado recentemente'],
  ])('sort %j reads %s', (sort, label) => {
    expect(sortLabel(sort)).toBe(label);
  });

  it('names, status, terms and website links', () => {
    expect(supplierDisplayName({ trade_name: '  ', legal_name: 'Beta SA' })).toBe('Beta SA');
    expect(supplierDisplayName({ trade_name: ' Beta ', legal_name: 'Beta SA' })).toBe('Beta');
    expect(supplierStatusText({ is_archived: true, status: 'active' })).toBe('ARQUIVADO');
    expect(supplierStatusText({ status: 'inactive' })).toBe('INATIVO');
    expect([0, null, '', 15].map(paymentTermsText)).toEqual([
      'A definir',
      'A definir',
      'A definir',
      '15 dias',
    ]);
    expect(safeWebsiteUrl('https://alfa.test/x')).toBe('https://alfa.test/x');
    expect(safeWebsiteUrl('javascript:alert(1)')).toBeNull();
    expect(safeWebsiteUrl('alfa.test')).toBeNull();
  });

  it.each<[Parameters<typeof addressLine>[0], string]>([
    [
      {
        street: 'Rua A',
        number: '10',
        district: 'Centro',
        city: 'Recife',
        state_code: 'PE',
        postal_code: '50000-000',
      },
      'Rua A, 10 · Centro · Recife · PE · 50000-000',
    ],
    [{ number: '10', city: 'Recife' }, '10 · Recife'],
    [{ street: ' ', state_code: 'PE' }, 'PE'],
    [{}, ''],
  ])('address line of %j', (address, line) => {
    expect(addressLine(address)).toBe(line);
  });
});

describe('record page fields', () => {
  const def = (id: number, over: Partial<CustomFieldDefinition> = {}): CustomFieldDefinition => ({
    id,
    code: `c${id}`,
    name: `Campo ${id}`,
    field_type: 'TEXT',
    ...over,
  });

  it.each<[string, CustomFieldDefinition[], string[], number[]]>([
    ['no layout keeps the API order', [def(3), def(7)], [], [3, 7]],
    [
      'the layout puts 7 before 3, others last',
      [def(1), def(3), def(7), def(9)],
      ['custom:7', 'core:x', 'custom:3'],
      [7, 3, 1, 9],
    ],
    [
      'inactive ones are left out',
      [def(3, { is_active: false }), def(7)],
      ['custom:3', 'custom:7'],
      [7],
    ],
  ])('orderedCustomFields: %s', (_, defs, order, ids) => {
    expect(orderedCustomFields(defs, order).map((d) => d.id)).toEqual(ids);
  });

  it.each<[unknown, string[]]>([
    [
      [' a ', '', 'b', 3, '  '],
      ['a', 'b'],
    ],
    ['a,b', []],
    [undefined, []],
  ])('fieldOptions of %j', (options, expected) => {
    expect(fieldOptions({ configuration: { options: options as string[] } })).toEqual(expected);
  });

  it.each<[Parameters<typeof isEmptyValue>[0], boolean]>([
    [undefined, true],
    [null, true],
    ['  ', true],
    [[], true],
    ['x', false],
    [0, false],
    [false, false],
    [['a'], false],
  ])('isEmptyValue(%j) is %s', (value, empty) => {
    expect(isEmptyValue(value)).toBe(empty);
  });

  it.each<[string | null | undefined, ReturnType<typeof supplierRoute>]>([
    ['new', { mode: 'create' }],
    [undefined, { mode: 'create' }],
    ['abc', { mode: 'invalid' }],
    ['0', { mode: 'invalid' }],
    ['-1', { mode: 'invalid' }],
    ['1.5', { mode: 'invalid' }],
    ['7', { mode: 'record', id: 7 }],
  ])('route id %j', (id, route) => {
    expect(supplierRoute(id)).toEqual(route);
  });
});
