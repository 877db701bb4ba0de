import { MAX_AMOUNT, decimalText, maxQuantityFor, rangeProblem, readDecimal } from './decimal';

describe('readDecimal', () => {
  it.each([
    // Portuguese and Spanish: comma decimal, dot thousands.
    ['pt-BR', '15,50', 2, 15.5],
    ['pt-BR', '15.50', 2, 15.5],
    ['pt-BR', '1.234,56', 2, 1234.56],
    ['pt-BR', '1.234', 2, 1234],
    ['pt-BR', '1.234.567,8', 2, 1234567.8],
    ['pt-BR', '5,5', 1, 5.5],
    ['pt-BR', ',5', 2, 0.5],
    ['pt-BR', '5,', 2, 5],
    ['pt-BR', ' 12 ', 2, 12],
    ['pt-BR', '-3,25', 2, -3.25],
    ['pt-BR', '+3', 2, 3],
    ['pt-BR', '007', 0, 7],
    ['pt-BR', '1,500', 2, 1.5],
    ['pt-BR', '0.5', 2, 0.5],
    ['pt-BR', '0.50', 2, 0.5],
    ['pt-BR', '0,500', 3, 0.5],
    ['pt-BR', '1.500', 3, 1500],
    ['pt-BR', '\u00a012,5\t', 2, 12.5],
    ['es', '1.234,56', 2, 1234.56],
    ['es', '0,125', 3, 0.125],
    // English: dot decimal, comma thousands.
    ['en', '15.50', 2, 15.5],
    ['en', '1,234.56', 2, 1234.56],
    ['en', '1,234', 2, 1234],
    ['en', '15,50', 2, 15.5],
    ['en', '-0', 2, 0],
    ['en', '0.500', 3, 0.5],
  ] as const)('%s "%s" (%i decimals) reads %d', (locale, text, decimals, value) => {
    expect(readDecimal(text, locale, decimals)).toEqual({ kind: 'number', value });
  });

  it.each([
    ['pt-BR', '', 'empty'],
    ['pt-BR', '   ', 'empty'],
    ['pt-BR', 'abc', 'unreadable'],
    ['pt-BR', '-', 'unreadable'],
    ['pt-BR', ',', 'unreadable'],
    ['pt-BR', '1,2,3', 'unreadable'],
    ['pt-BR', '1.23.4', 'unreadable'],
    ['pt-BR', '1,234.56', 'unreadable'],
    ['pt-BR', '12.34,5.6', 'unreadable'],
    ['pt-BR', '1e5', 'unreadable'],
    ['pt-BR', 'R$ 10', 'unreadable'],
    ['pt-BR', '--5', 'unreadable'],
    // A leading zero groups no thousands, and three digits after it are not guessed at.
    ['pt-BR', '0.500', 'unreadable'],
    ['pt-BR', '0.250', 'unreadable'],
    ['pt-BR', '0.005', 'unreadable'],
    ['pt-BR', '00.500', 'unreadable'],
    ['pt-BR', '-0.500', 'unreadable'],
    ['pt-BR', '0.500,5', 'unreadable'],
    ['en', '0,500', 'unreadable'],
    ['en', '0,005.5', 'unreadable'],
    // A blank inside a number is no thousands mark.
    ['pt-BR', '15 50', 'unreadable'],
    ['pt-BR', '1 234,56', 'unreadable'],
    ['en', '1\u00a0234.5', 'unreadable'],
    ['pt-BR', '- 5', 'unreadable'],
    ['en', '1.234,56', 'unreadable'],
    ['en', '12,34,56', 'unreadable'],
    ['pt-BR', '15,555', 'decimals'],
    ['pt-BR', '99999999999999999999', 'tooLarge'],
    ['pt-BR', '90071992547410', 'tooLarge'],
  ] as const)('%s "%s" is %s', (locale, text, kind) => {
    expect(readDecimal(text, locale, 2).kind).toBe(kind);
  });

  it('counts only the decimals that matter and knows the exact-cents limit', () => {
    expect(readDecimal('2,500', 'pt-BR', 2)).toEqual({ kind: 'number', value: 2.5 });
    expect(readDecimal('1,5', 'pt-BR', 0).kind).toBe('decimals');
    expect(readDecimal(String(MAX_AMOUNT), 'pt-BR', 2)).toEqual({
      kind: 'number',
      value: MAX_AMOUNT,
    });
    expect(readDecimal(String(Number.MAX_SAFE_INTEGER), 'pt-BR', 0).kind).toBe('number');
    expect(readDecimal('9007199254740992', 'pt-BR', 0).kind).toBe('tooLarge');
  });
});

describe('decimalText, ranges and the quantity ceiling', () => {
  it('writes numbers back in the locale without grouping', () => {
    expect(decimalText(1234.5, 'pt-BR')).toBe('1234,5');
    expect(decimalText(1234.5, 'en')).toBe('1234.5');
    expect(decimalText(null, 'es')).toBe('');
  });

  it.each([
    [-1, { min: 0 }, 'belowMin'],
    [0, { min: 0 }, null],
    [150, { min: 0, max: 100 }, 'aboveMax'],
    [0, { positive: true }, 'notPositive'],
    [-5, { positive: true, min: 1 }, 'notPositive'],
    [3, { positive: true, max: 3 }, null],
  ] as const)('%d in %o is %s', (value, range, problem) => {
    expect(rangeProblem(value, range)).toBe(problem);
  });

  it('keeps quantity × unit cents exact', () => {
    const max = maxQuantityFor(32);
    expect(max * 3200).toBeLessThanOrEqual(Number.MAX_SAFE_INTEGER);
    expect((max + 1) * 3200).toBeGreaterThan(Number.MAX_SAFE_INTEGER);
    expect(maxQuantityFor(0)).toBe(Number.MAX_SAFE_INTEGER);
  });
});
