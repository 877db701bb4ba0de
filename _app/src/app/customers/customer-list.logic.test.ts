import { describe, expect, it } from 'vitest';
import { Customer } from '../core/api/customer.models';
import {
  bulkAffected,
  bulkToast,
  companyCount,
  confirmTexts,
  CustomerFigures,
  customerFigures,
  customerHealth,
  customerRowColour,
  customerRowColours,
  shareOfBase,
} from './customer-list.logic';
import {
  auditAuthor,
  memberNamesOf,
  newestFirst,
  relatedRowTexts,
} from './customer-page/customer-page.logic';
import { filterCommands, customerCommandActions, moveSelection } from './widgets/customer-command';

describe('customer list rules', () => {
  it('measures data quality over the current page', () => {
    const raw = [
      {
        id: 1,
        display_name: 'A',
        country_code: 'BR',
        legal_basis: 'contract',
        base_type: 'individual',
        status: 'active',
      },
      {
        id: 2,
        display_name: 'B',
        country_code: 'BR',
        legal_basis: '',
        base_type: 'business',
        status: 'pending',
      },
      {
        id: 3,
        display_name: 'C',
        country_code: 'BR',
        legal_basis: 'consent',
        base_type: 'business',
        status: 'active',
      },
    ] as const;
    const rows = [
      {
        ...raw[0],
        primaryIdentifier: { is_verified: false },
        primaryContact: { email: 'a@x' },
        primaryAddress: { complement: '' },
      },
      {
        ...raw[1],
        primaryIdentifier: { is_verified: true },
        primaryContact: null,
        primaryAddress: null,
      },
      {
        ...raw[2],
        primaryIdentifier: null,
        primaryContact: { email: '' },
        primaryAddress: { complement: 'sala 2' },
      },
    ];
    expect(customerHealth([...raw], rows)).toEqual({
      score: 67,
      pendingDocuments: 1,
      contactsWithoutEmail: 2,
      addressesWithoutComplement: 1,
      reviews: 1,
    });
    expect(customerHealth([], [])).toEqual({
      score: 0,
      pendingDocuments: 0,
      contactsWithoutEmail: 0,
      addressesWithoutComplement: 0,
      reviews: 0,
    });
    expect(companyCount([...raw])).toBe(2);
  });

  it.each<[string, number | null, Customer[] | null, CustomerFigures]>([
    [
      'nothing read yet',
      null,
      null,
      { total: null, companies: null, individuals: null, health: null },
    ],
    [
      'the one-row count only (another section open)',
      4,
      null,
      { total: 4, companies: null, individuals: null, health: null },
    ],
    [
      'an empty page that was read',
      0,
      [],
      { total: 0, companies: 0, individuals: 0, health: customerHealth([], []) },
    ],
    [
      'a page of one company and one person',
      2,
      [
        { id: 1, base_type: 'business', status: 'active' },
        { id: 2, base_type: 'individual', status: 'pending' },
      ],
      expect.objectContaining({ total: 2, companies: 1, individuals: 1 }),
    ],
  ])('figures with %s', (_case, total, raw, figures) => {
    const shown = customerFigures(total, raw, raw ?? []);
    expect(shown).toEqual(figures);
    if (raw?.length) expect(shown.health?.reviews).toBe(1);
  });

  it.each<[number, number, string]>([
    [5, 200, '2,5% da base'],
    [15, 200, '7,5% da base'],
    [1, 3, '33,3% da base'],
    [3, 0, '0% da base'],
  ])('share %s of %s', (count, total, text) => expect(shareOfBase(count, total)).toBe(text));

  it.each<[string, 'archive' | 'delete', unknown, number, string]>([
    ['3 deleted, no figure', 'delete', {}, 3, '3 clientes excluídos.'],
    ['one archived', 'archive', null, 1, '1 cliente arquivado.'],
    ['the server figure wins', 'archive', { data: { affected: 2 } }, 3, '2 clientes arquivados.'],
    [
      'a figure that is not a number',
      'delete',
      { data: { affected: '5' } },
      1,
      '1 cliente excluído.',
    ],
  ])('bulk toast: %s', (_, action, answer, sent, text) => {
    expect(bulkToast(action, bulkAffected(answer, sent))).toBe(text);
  });

  it('words the confirmations', () => {
    expect(confirmTexts({ action: 'delete', ids: [1], label: 'Ana' }).description).toBe(
      'Ana será removido permanentemente.',
    );
    expect(confirmTexts({ action: 'archive', ids: [1], label: 'Ana' }).description).toBe(
      'Ana deixará de aparecer na base ativa.',
    );
    expect(confirmTexts({ action: 'archive', ids: [1], label: null }).description).toBe(
      '1 cliente será afetado.',
    );
    const many = confirmTexts({ action: 'delete', ids: [1, 2, 3], label: null });
    expect([many.title, many.description, many.destructive]).toEqual([
      'Excluir definitivamente',
      '3 clientes serão afetados.',
      true,
    ]);
  });

  it('picks row colours by a signed 32-bit hash of the name, else the id', () => {
    let h = 0;
    for (const ch of 'Maria Oliveira') h = (h * 31 + ch.charCodeAt(0)) | 0;
    expect(customerRowColour({ display_name: 'Maria Oliveira' })).toBe(
      customerRowColours[Math.abs(h) % 6],
    );
    expect(customerRowColour({ display_name: '', id: 7 })).toBe(
      customerRowColour({ display_name: '7' }),
    );
    const long = 'x'.repeat(500);
    expect(customerRowColours).toContain(customerRowColour({ display_name: long }));
  });
});

describe('record page rules', () => {
  it('names history authors by user id, then member id, with their best name', () => {
    const names = memberNamesOf([
      { id: 10, user_id: 1, name: 'Ana Souza', email: 'ana@x' },
      { id: 11, user_id: 2, full_name: 'Rui T.', email: 'rui@x' },
      { id: 12, first_name: 'Caio', last_name: 'Prates', email: 'caio@x' },
      { id: 13, user_id: 4, email: 'sem.nome@x' },
      { name: 'Sem id' },
    ]);
    expect(names).toEqual({
      '1': 'Ana Souza',
      '2': 'Rui T.',
      '12': 'Caio Prates',
      '4': 'sem.nome@x',
    });
    expect(auditAuthor({ user_id: 0 }, names)).toBe('Sistema');
    expect(auditAuthor({ user_id: ' ' }, names)).toBe('Sistema');
    expect(auditAuthor({}, names)).toBe('Sistema');
    expect(auditAuthor({ user_id: 2 }, names)).toBe('Rui T.');
    expect(auditAuthor({ user_id: 99 }, names)).toBe('Usuário #99');
  });

  it('titles sub-record rows and sorts notes newest first', () => {
    expect(
      relatedRowTexts(
        'identifiers',
        { identifier_type: 'cpf', value: '•••.•••.789-09' },
        '123.456.789-09',
      ),
    ).toEqual({
      title: 'CPF',
      subtitle: '123.456.789-09',
    });
    expect(
      relatedRowTexts('addresses', {
        street: 'Rua A',
        number: '10',
        district: 'Centro',
        city: 'Recife',
      }),
    ).toEqual({
      title: 'Rua A, 10',
      subtitle: 'Centro · Recife',
    });
    expect(relatedRowTexts('tags', { label: 'vip' }).title).toBe('vip');
    expect(
      newestFirst([{ created_at: '2026-01-02' }, { created_at: '2026-03-01' }, {}]).map(
        (r) => r['created_at'],
      ),
    ).toEqual(['2026-03-01', '2026-01-02', undefined]);
  });
});

describe('palette rules', () => {
  it('filters by title or subtitle and wraps the selection', () => {
    expect(filterCommands(customerCommandActions, '  EXPORTA ').map((a) => a.id)).toEqual([
      'export',
    ]);
    expect(filterCommands(customerCommandActions, 'pesquisa').map((a) => a.id)).toEqual(['search']);
    expect(filterCommands(customerCommandActions, 'nada disso')).toEqual([]);
    expect(moveSelection(3, 4, 1)).toBe(0);
    expect(moveSelection(0, 4, -1)).toBe(3);
    expect(moveSelection(0, 0, 1)).toBe(0);
  });
});
