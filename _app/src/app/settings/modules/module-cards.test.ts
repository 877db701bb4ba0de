import { moduleCards, releaseStatus, visibleModules } from './module-cards';

describe('module cards', () => {
  const answer = {
    data: [
      { key: 'customers', name: 'Clientes', status: 'inactive', global_status: 'beta' },
      { key: 'labs', name: 'Labs', status: 'active', global_status: 'development' },
      { key: 'sales', name: 'Vendas', status: 'active' },
      { key: 'old', status: 'archived' },
      { name: 'no key' },
    ],
  };

  it('builds cards from status and global status', () => {
    expect(
      moduleCards(answer).map((c) => [
        c.id,
        c.icon,
        c.active,
        c.release,
        c.availableToOrganization,
      ]),
    ).toEqual([
      ['customers', '◎', false, 'beta', true],
      ['labs', '◌', true, 'development', false],
      ['sales', '↗', true, 'production', true],
      ['old', '◌', false, 'inactive', true],
    ]);
  });

  it('shows development and inactive cards only to super administrators', () => {
    const cards = moduleCards(answer);
    expect(visibleModules(cards, false).map((c) => c.id)).toEqual(['customers', 'sales']);
    expect(visibleModules(cards, true)).toHaveLength(4);
  });

  it.each([
    [{}, 0],
    [null, 0],
    [{ data: 'x' }, 0],
  ])('an answer without a data list gives no cards', (bad, count) => {
    expect(moduleCards(bad)).toHaveLength(count);
  });

  it('sends production as active', () => {
    expect([releaseStatus('production'), releaseStatus('beta')]).toEqual(['active', 'beta']);
  });
});
