// The platform's audit trail, paged by offset.
export function register(api) {
  api.seed((db) => {
    db.platformAudit = Array.from({ length: 23 }, (_, i) => ({
      id: `pa-${i + 1}`,
      action: [
        'user.suspended',
        'module.status_changed',
        'settings.updated',
        'organization.created',
      ][i % 4],
      scope: 'platform',
      module_name: i % 5 === 0 ? undefined : ['users', 'modules', 'core', 'organizations'][i % 4],
      entity_type: ['user', 'module', 'setting', 'organization'][i % 4],
      entity_id: String(100 + i),
      ip_address: i % 3 === 0 ? undefined : `10.0.0.${i}`,
      created_at: new Date(Date.UTC(2026, 10, 30 - i, 14, 5, 9)).toISOString(),
    }));
  });

  api.route('GET', '/api/v1/audit/platform', (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'platform administrators only');
    const limit = Math.max(1, Number(ctx.query.limit) || 10);
    const offset = Math.max(0, Number(ctx.query.offset) || 0);
    return {
      data: ctx.db.platformAudit.slice(offset, offset + limit),
      meta: { total: ctx.db.platformAudit.length },
    };
  });
}
