// The devices signed in to the account: one per session the fake has issued.
export function register(api) {
  api.seed((db) => {
    // The member is also signed in on a phone; its refresh token is never handed out.
    db.auth.devices.set('dev-celular-ana', {
      userId: 1,
      device_name: 'Celular da Ana',
      device_type: 'mobile',
      ip_address: '189.40.12.7',
      last_used_at: '2026-03-05T21:10:00.000Z',
    });
    db.auth.refresh.set(api.newToken(), { userId: 1, device: 'dev-celular-ana' });
  });

  api.route('GET', '/api/v1/auth/devices', (ctx) => {
    const user = api.requireUser(ctx);
    const current = api.currentDevice(ctx);
    const data = [...ctx.db.auth.devices]
      .filter(([, d]) => d.userId === user.id)
      .map(([id, { userId, ...d }]) => ({ id, ...d, current: id === current }));
    return { data };
  });

  api.route('DELETE', '/api/v1/auth/devices/:id', (ctx) => {
    const user = api.requireUser(ctx);
    const device = ctx.db.auth.devices.get(ctx.params.id);
    if (!device || device.userId !== user.id)
      throw api.error(404, 'device_not_found', 'device not found');
    api.endDevice(ctx.params.id);
    return { success: true };
  });
}
