import { describe, expect, it } from 'vitest';

import { initialLanguageCode } from './language-options';

describe('initialLanguageCode', () => {
  it.each([
    ['EN', 'pt-BR', 'EN'],
    ['PT-BR', 'en', 'PT'],
    ['ES-CL', 'pt-BR', 'ES'],
    ['ES-AR', 'pt-BR', 'ES'],
    ['EN-US', 'pt-BR', 'EN'],
    ['FR', 'es', 'ES'],
    [null, 'en', 'EN'],
    [null, 'pt-BR', 'PT'],
    ['', 'xx', 'PT'],
  ])('stored %s with locale %s -> %s', (stored, locale, expected) => {
    expect(initialLanguageCode(stored, locale)).toBe(expected);
  });
});
