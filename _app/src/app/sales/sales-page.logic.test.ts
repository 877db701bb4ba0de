import { SaleDocument } from './sales.models';
import {
  cardAction,
  commandFigures,
  describeLines,
  heroCounts,
  localDay,
  progressOf,
  registryDate,
  salesBaseRoute,
  shortDateTime,
  statusToast,
} from './sales-page.logic';
import { salesSections } from './sales-rules';

const doc = (over: Partial<SaleDocument>): SaleDocument => ({
  id: 1,
  kind: 'sales',
  number: 'VEN-0001',
  status: 'draft',
  customerId: null,
  lines: [],
  total: 10,
  updatedAt: '2026-12-16T15:00:00.000Z',
  ...over,
});

describe('sales page figures', () => {
  it('needs action: 07 for seven, 12 for twelve', () => {
    expect(commandFigures(Array(7).fill(doc({ status: 'pending' })), '2026-12-16').needAction).toBe(
      '07',
    );
    expect(commandFigures(Array(12).fill(doc({ status: 'draft' })), '2026-12-16').needAction).toBe(
      '12',
    );
  });

  it('today is the local day of the update: 22:30 in São Paulo counts for that day', () => {
    // 01:30 UTC on the 17th is 22:30 on the 16th in São Paulo.
    const late = doc({ status: 'completed', total: 19.99, updatedAt: '2026-12-17T01:30:00.000Z' });
    const yesterday = doc({ status: 'completed', total: 5, updatedAt: '2026-12-15T12:00:00.000Z' });
    expect(localDay(late.updatedAt)).toBe('2026-12-16');
    const figures = commandFigures(
      [late, yesterday, doc({ status: 'sent', total: 3 })],
      '2026-12-16',
    );
    expect(figures).toMatchObject({
      todayTotal: 1999,
      todayText: '1 operação concluída',
      openTotal: 300,
      openText: '1 oportunidade aberta',
      averageTicket: 1250,
    });
    expect(
      heroCounts(
        [
          late,
          doc({ kind: 'quotes' }),
          doc({ kind: 'quotes', status: 'rejected' }),
          doc({ kind: 'orders', status: 'accepted' }),
        ],
        '2026-12-16',
      ),
    ).toEqual({
      quotes: 1,
      orders: 1,
      salesToday: 1,
    });
  });

  it('shows the pipeline step and the next action of each card', () => {
    expect(['draft', 'sent', 'accepted', 'completed', 'x'].map((s) => progressOf(s))).toEqual([
      { percent: 20, label: 'Aguardando envio' },
      { percent: 55, label: 'Aguardando aceite' },
      { percent: 70, label: 'Em preparo' },
      { percent: 100, label: 'Concluída' },
      { percent: 30, label: 'Em andamento' },
    ]);
    expect(cardAction(doc({ kind: 'quotes', status: 'sent' }))).toEqual({
      label: 'Converter em pedido',
      kind: 'continue',
      target: 'orders',
    });
    expect(cardAction(doc({ kind: 'orders', status: 'pending' }))).toEqual({
      label: 'Converter em PDV',
      kind: 'continue',
      target: 'sales',
    });
    expect(cardAction(doc({ status: 'completed' })).label).toBe('Ver comprovante');
    expect(cardAction(doc({ kind: 'orders', status: 'draft' })).label).toBe('Ver detalhes');
  });

  it('writes the registry and toast texts', () => {
    expect(
      describeLines(
        doc({
          lines: [{ name: 'Pão' }, { name: 'Bolo' }, { name: 'Café' }] as SaleDocument['lines'],
        }),
      ),
    ).toEqual({
      first: 'Pão',
      more: '+ 2 item(ns)',
    });
    expect([statusToast('sent'), statusToast('cancelled')]).toEqual([
      'Documento enviado.',
      'Documento cancelada.',
    ]);
    expect(shortDateTime('2026-12-17T01:30:00.000Z')).toBe('16/12, 22:30');
  });

  it('links the tabs from the preview tree or the workspace', () => {
    expect(salesBaseRoute('/preview/sales/quotes', 0, 0)).toBe('/preview/sales');
    expect(salesBaseRoute('/u/1/org/2/sales', 1, 2)).toBe('/u/1/org/2/sales');
    expect(salesBaseRoute('/x', null, null)).toBe('/u/0/org/0/sales');
    expect(salesSections.map((s) => s.id)).toEqual(['sales', 'quotes', 'orders']);
  });
});

describe('registry dates', () => {
  it.each([
    ['pt-BR', '16/12/2026 12:05'],
    ['es', '16/12/2026 12:05'],
    ['en', '12/16/2026 12:05 PM'],
  ] as const)('%s writes %s', (locale, text) => {
    // 15:05 UTC is 12:05 in São Paulo (the tests' zone).
    expect(registryDate('2026-12-16T15:05:00.000Z', locale).replace(/\s/g, ' ')).toBe(text);
  });

  it('leaves an unreadable date blank', () => {
    expect(registryDate('not a date', 'pt-BR')).toBe('');
  });
});
