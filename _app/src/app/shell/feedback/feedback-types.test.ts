import { formatFeedbackDateTime } from './feedback-date';
import {
  feedbackStatusLabel,
  feedbackTypeLabel,
  feedbackTypeLabels,
  feedbackTypes,
} from './feedback-types';

describe('formatFeedbackDateTime (local time, America/Sao_Paulo in tests)', () => {
  it.each([
    ['UTC noon reads three hours earlier', '2026-03-05T12:07:00Z', '05/03/2026, 09:07'],
    ['the local day can be the day before', '2026-01-01T02:30:00Z', '31/12/2025, 23:30'],
    ['an offset in the text is honoured', '2026-07-20T08:05:59-03:00', '20/07/2026, 08:05'],
    ['a local text without zone', '2026-11-09T00:00:00', '09/11/2026, 00:00'],
    ['a Date', new Date(2026, 0, 2, 3, 4), '02/01/2026, 03:04'],
    ['empty', '', ''],
    ['null', null, ''],
    ['undefined', undefined, ''],
    ['unreadable', 'ontem', ''],
  ])('%s', (_name, value, expected) => {
    expect(formatFeedbackDateTime(value)).toBe(expected);
  });
});

describe('feedback labels', () => {
  it('offers every type, in order, with its label', () => {
    expect(feedbackTypes.map((type) => feedbackTypeLabels[type])).toEqual([
      'Melhoria',
      'Bug',
      'Ideia',
      'Eu faria diferente',
      'Dúvida',
      'Elogio',
    ]);
  });

  it.each([
    ['alternative', 'Eu faria diferente'],
    ['suggestion', 'suggestion'],
    ['constructor', 'constructor'],
    ['', ''],
  ])('type %j reads %j', (type, label) => {
    expect(feedbackTypeLabel(type)).toBe(label);
  });

  it.each([
    ['new', 'Recebido'],
    ['reviewing', 'Em análise'],
    ['planned', 'Planejado'],
    ['resolved', 'Resolvido'],
    ['closed', 'Encerrado'],
    ['archived', ''],
    ['toString', ''],
  ])('status %j reads %j', (status, label) => {
    expect(feedbackStatusLabel(status)).toBe(label);
  });
});
