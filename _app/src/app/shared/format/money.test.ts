import {
  beyondOneCent,
  centsText,
  isDue,
  percentOf,
  roundTo,
  spreadCents,
  toCents,
  decimalValue,
} from './money';

describe('money in whole cents', () => {
  it.each([
    [1.005, 101],
    [-1.005, -101],
    [0.1 + 0.2, 30],
    ['29.90', 2990],
    ['12,5', 1250],
    [' 7 ', 700],
    ['abc', 0],
    [null, 0],
    [Number.NaN, 0],
    [2.675, 268],
  ])('toCents(%j) = %i', (value, cents) => expect(toCents(value)).toBe(cents));

  it('sums cents exactly where floating point drifts', () => {
    const prices = [0.1, 0.2, 0.3];
    expect(prices.reduce((a, b) => a + b, 0)).not.toBe(0.6);
    expect(prices.map(toCents).reduce((a, b) => a + b, 0)).toBe(60);
  });

  it('rounds percentages half away from zero', () => {
    expect(percentOf(999, 33)).toBe(330);
    expect(percentOf(4000, 5)).toBe(200);
    expect(percentOf(250, 1)).toBe(3);
    expect(roundTo((300 / 700) * 100, 1)).toBe(42.9);
  });

  it('writes cents with a decimal point', () => {
    expect([0, 1, 2, 1050, 123456, -2].map(centsText)).toEqual([
      '0.00',
      '0.01',
      '0.02',
      '10.50',
      '1234.56',
      '-0.02',
    ]);
  });

  it('tells one cent due from more than one cent', () => {
    expect([
      isDue(1),
      isDue(0),
      beyondOneCent(1),
      beyondOneCent(-1),
      beyondOneCent(2),
      beyondOneCent(-2),
    ]).toEqual([true, false, false, false, true, true]);
    expect(decimalValue('4.5')).toBe(4.5);
  });

  describe('spreadCents', () => {
    const sum = (list: number[]) => list.reduce((a, b) => a + b, 0);

    it('spreads by weight, leftover cents to the largest remainders, exact sum', () => {
      const shares = spreadCents(100, [100, 100, 100], [100, 100, 100]);
      expect(shares).toEqual([34, 33, 33]);
      const uneven = spreadCents(1000, [3333, 1667, 5000], [3333, 1667, 5000]);
      expect(sum(uneven)).toBe(1000);
      expect(uneven).toEqual([333, 167, 500]);
    });

    it('gives what a line cannot take to the others', () => {
      // The second line is already discounted to 1 cent: it takes 1 and the rest moves on.
      const shares = spreadCents(500, [1000, 1000], [1000, 1]);
      expect(shares).toEqual([499, 1]);
    });

    it('never takes more than the parts hold', () => {
      expect(spreadCents(5000, [100, 200], [100, 200])).toEqual([100, 200]);
      expect(spreadCents(10, [0, 0], [0, 0])).toEqual([0, 0]);
      expect(spreadCents(3, [0, 0], [5, 5])).toEqual([2, 1]);
    });
  });
});
