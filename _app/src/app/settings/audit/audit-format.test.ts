import { formatAuditAction, formatAuditDate } from './audit-format';

describe('audit formatting', () => {
  it.each([
    ['member.role_added', 'Member Role Added'],
    ['', 'Alteração Registrada'],
    [undefined, 'Alteração Registrada'],
    ['alteração-de--preço', 'Alteração De Preço'],
    ['user2fa.enabled', 'User2fa Enabled'],
  ])('action %j reads %j', (action, expected) => {
    expect(formatAuditAction(action)).toBe(expected);
  });

  describe('in São Paulo time', () => {
    // The dates are local: the zone is pinned here, whatever the machine's.
    const env = (globalThis as unknown as { process: { env: Record<string, string | undefined> } })
      .process.env;
    const zone = env['TZ'];
    beforeAll(() => (env['TZ'] = 'America/Sao_Paulo'));
    afterAll(() => (zone === undefined ? delete env['TZ'] : (env['TZ'] = zone)));

    it.each([
      ['2026-03-05T12:07:00Z', '05/03/2026 09:07'],
      ['2026-12-31T23:59:00-03:00', '31/12/2026 23:59'],
      ['amanhã', ''],
      ['', ''],
      [undefined, ''],
    ])('date %j reads %j', (value, expected) => {
      expect(formatAuditDate(value)).toBe(expected);
    });
  });
});
