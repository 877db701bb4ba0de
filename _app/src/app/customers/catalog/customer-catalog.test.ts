import { describe, expect, it } from 'vitest';
import { buildCatalogPayload, slugifyCode } from './customer-catalog';

describe('categories and tags', () => {
  it.each<[string, string, Record<string, unknown>, Record<string, unknown>]>([
    [
      'tag name',
      'tags',
      { name: '  Clientes   VIP ', code: 'x', description: ' d ' },
      { name: 'clientes vip', description: 'd' },
    ],
    [
      'type from company',
      'customer-types',
      { name: 'Atacado', code: '', base_type: 'company', country_code: ' bra ' },
      {
        name: 'Atacado',
        code: 'atacado',
        description: '',
        base_type: 'business',
        country_code: 'BR',
        is_active: true,
      },
    ],
    [
      'type defaults',
      'customer-types',
      { name: 'Clientes VIP', is_active: false },
      {
        name: 'Clientes VIP',
        code: 'clientes_vip',
        description: '',
        base_type: 'individual',
        country_code: 'BR',
        is_active: false,
      },
    ],
    ['other resource', 'custom-fields', { name: 'x' }, {}],
  ])('catalog body: %s', (_, resource, record, body) =>
    expect(buildCatalogPayload(record, resource)).toEqual(body),
  );

  it.each<[string, string, string]>([
    ['', 'Clientes VIP', 'clientes_vip'],
    ['2024 Ação Única', 'x', 'acao_unica'],
    ['__a--b__', '', 'a--b'],
    ['', '', ''],
  ])('slugifyCode(%j, %j)', (code, name, slug) => expect(slugifyCode(code, name)).toBe(slug));
});
