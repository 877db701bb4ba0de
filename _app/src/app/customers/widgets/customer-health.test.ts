import { counted } from './customer-health.component';

describe('counted', () => {
  it.each([
    [0, '0 pontos pedem atenção'],
    [1, '1 ponto pede atenção'],
    [2, '2 pontos pedem atenção'],
    [null, '— pontos pedem atenção'],
  ])('%j reads %j', (n, expected) => {
    expect(counted(n, 'ponto pede atenção', 'pontos pedem atenção')).toBe(expected);
  });
});
