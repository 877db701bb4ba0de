import { avatarPalette, getAvatarColor, getInitials } from './avatar';

/** Reference hash done with BigInt, independent of the code under test. */
function referenceIndex(seed: string): number {
  let h = 0n;
  for (const unit of Array.from({ length: seed.length }, (_, i) => seed.charCodeAt(i))) {
    h = BigInt.asIntN(32, h * 31n + BigInt(unit));
  }
  return Number((h < 0n ? -h : h) % 12n);
}

describe('getAvatarColor', () => {
  it.each([
    ['missing', undefined, 0],
    ['null', null, 0],
    ['empty text', '', 0],
    ['"a" (97)', 'a', 97 % 12],
    ['"ab" (97*31+98)', 'ab', (97 * 31 + 98) % 12],
  ])('%s', (_name, seed, index) => {
    expect(getAvatarColor(seed)).toBe(avatarPalette[index as number]);
  });

  it('gives #047857 for an empty seed', () => {
    expect(getAvatarColor('')).toEqual({ bg: '#047857', color: '#ffffff' });
  });

  it.each([
    'Ana Lima',
    'ana@example.com',
    'Sérgio Araújo',
    'a very long organization name that overflows 32 bits many times',
    '日本語',
    '😀',
  ])('matches the wrapped 32-bit hash for %s', (seed) => {
    expect(getAvatarColor(seed)).toBe(avatarPalette[referenceIndex(seed)]);
  });

  it('converts numbers to text', () => {
    expect(getAvatarColor(42)).toBe(getAvatarColor('42'));
  });

  it('handles the lowest 32-bit value without a negative index', () => {
    // 2^31 % 12 = 8, so a seed hashing to -2^31 must land on entry 8.
    const seed = findSeedWithHash(-(2 ** 31));
    expect(getAvatarColor(seed)).toBe(avatarPalette[8]);
  });

  it('keeps each name on its own disc, with white initials on all twelve', () => {
    // What a person sees beside a name must not move between releases.
    const discs = [
      ['Gabriela Melo', '#047857'],
      ['Nádia Prado', '#065f46'],
      ['João Silva', '#4f244e'],
      ['Marina Teixeira', '#2563eb'],
      ['Ana Souza', '#0e7490'],
      ['Elisa Rocha', '#b45309'],
      ['Fábio Nunes', '#7c3aed'],
      ['Ana Lima', '#e11d48'],
      ['Hugo Pires', '#0f766e'],
      ['Diego Alves', '#4338ca'],
      ['Bruno Costa', '#15803d'],
      ['Karina Lopes', '#6d28d9'],
    ];
    expect(discs.map(([name]) => getAvatarColor(name).bg)).toEqual(discs.map(([, bg]) => bg));
    expect(new Set(discs.map(([, bg]) => bg)).size).toBe(avatarPalette.length);
    expect(new Set(avatarPalette.map((p) => p.color))).toEqual(new Set(['#ffffff']));
  });

  it('keeps white initials readable on every disc', () => {
    const luminance = (hex: string) => {
      const [r, g, b] = [1, 3, 5].map((i) => {
        const c = parseInt(hex.slice(i, i + 2), 16) / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    for (const { bg } of avatarPalette) {
      expect(1.05 / (luminance(bg) + 0.05), bg).toBeGreaterThanOrEqual(4.5);
    }
  });
});

/** A seed whose hash is `target` (mod 2^32): its units are the base-31 digits of the target. */
function findSeedWithHash(target: number): string {
  let rest = BigInt.asUintN(32, BigInt(target));
  const units: number[] = [];
  while (rest > 0n) {
    units.unshift(Number(rest % 31n));
    rest /= 31n;
  }
  return String.fromCharCode(...units);
}

describe('getInitials', () => {
  it.each([
    ['missing', undefined, '?'],
    ['empty', '', '?'],
    ['blanks only', '   ', '?'],
    ['one letter', 'a', 'A'],
    ['one word', 'maria', 'MA'],
    ['two words', 'ana lima', 'AL'],
    ['three words', 'joão da silva', 'JS'],
    ['extra white space', '  ana \t  de   souza ', 'AS'],
    ['e-mail of one word', 'joana@example.com', 'JO'],
    ['e-mail with dots stays one word', 'ana.lima@x.com', 'AN'],
    ['text before the first @ only', 'ana lima@x@y', 'AL'],
    ['e-mail with nothing before @', '@example.com', '?'],
    ['accented', 'érica ávila', 'ÉÁ'],
    ['astral characters are not split', '😀x', '😀X'],
  ])('%s', (_name, input, expected) => {
    expect(getInitials(input)).toBe(expected);
  });
});
