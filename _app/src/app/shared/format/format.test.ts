import { describe, expect, it } from 'vitest';
import { formatDate, formatDateTime, formatTime } from './date';
import {
  formatBRL,
  formatBytes,
  formatKibibytes,
  formatPercent,
  formatQuantity,
  formatShare,
} from './number';

// The suite runs with TZ=America/Sao_Paulo (UTC-3).
const nbsp = (text: string) => text.replace(/\u00a0/g, ' ');

describe('dates', () => {
  it.each([
    ['2026-03-05T14:07:00Z', '05/03/2026', '11:07', '05/03/2026 11:07'],
    ['2026-02-01T01:30:00Z', '31/01/2026', '22:30', '31/01/2026 22:30'],
    ['2026-01-31', '31/01/2026', '00:00', '31/01/2026 00:00'],
    [Date.UTC(2025, 11, 24, 12, 0), '24/12/2025', '09:00', '24/12/2025 09:00'],
  ])('%s reads as local time', (value, date, time, dateTime) => {
    expect(formatDate(value)).toBe(date);
    expect(formatTime(value)).toBe(time);
    expect(formatDateTime(value)).toBe(dateTime);
  });

  it.each([[null], [undefined], [''], ['not a date'], [{}], [NaN]])(
    '%s gives the fallback',
    (value) => {
      expect(formatDate(value)).toBe('');
      expect(formatDateTime(value, '—')).toBe('—');
    },
  );

  it('takes the caller separator', () => {
    expect(formatDateTime('2026-03-05T14:07:00Z', '', ' · ')).toBe('05/03/2026 · 11:07');
  });
});

describe('numbers', () => {
  it.each([
    [1234.5, 'R$ 1.234,50'],
    ['19.9', 'R$ 19,90'],
    [null, 'R$ 0,00'],
    ['abc', 'R$ 0,00'],
    [-3, '-R$ 3,00'],
  ])('formatBRL(%s)', (value, text) => expect(nbsp(formatBRL(value))).toBe(text));

  it.each([
    [2, '2'],
    [1.5, '1,5'],
    [0.125, '0,125'],
    [2.10004, '2,1'],
    ['3.000', '3'],
    [12500, '12500'],
    [-0.0001, '0'],
    [null, '0'],
  ])('formatQuantity(%s)', (value, text) => expect(formatQuantity(value)).toBe(text));

  it.each([
    [0, '0 B'],
    [35, '35 B'],
    ['1536', '1,5 KB'],
    [10 * 1024 * 1024, '10 MB'],
  ])('formatBytes(%s)', (value, text) => expect(formatBytes(value)).toBe(text));

  it.each([
    [0, '0,0 KiB'],
    [1536, '1,5 KiB'],
    [10 * 1024 * 1024, '10240,0 KiB'],
    ['abc', '0,0 KiB'],
  ])('formatKibibytes(%s)', (value, text) => expect(formatKibibytes(value)).toBe(text));

  it.each([
    [2.5, '2,5%'],
    [33.333, '33,3%'],
    [100, '100%'],
    [0, '0%'],
  ])('formatPercent(%s)', (value, text) => expect(formatPercent(value)).toBe(text));

  it.each([
    [5, 200, '2,5%'],
    [1, 3, '33,3%'],
    [4, 0, '0%'],
  ])('formatShare(%s, %s)', (part, whole, text) => expect(formatShare(part, whole)).toBe(text));
});
