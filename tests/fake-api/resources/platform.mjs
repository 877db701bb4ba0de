// Public branding and the platform settings kept per module.
export function register(api) {
  api.seed((db) => {
    db.branding = { name: 'Quorvanta', logo_url: null };
    db.platformSettings = [
      { module_name: 'core', key: 'system_version', value: { version: '2.4.0', environment: 'homolog', show_badge: true } },
    ];
    db.organizationSettings = [];
  });

  api.route('GET', '/api/v1/platform/branding', (ctx) => ctx.db.branding);

  // Every signed-in user reads the `system` module: the signed-in frame takes its menu from it.
  api.route('GET', '/api/v1/settings/platform', (ctx) => {
    const user = api.requireUser(ctx);
    const module = ctx.query.module;
    if (!user.is_super_admin && module !== 'system') throw api.error(403, 'forbidden', 'platform administrators only');
    const limit = Number(ctx.query.limit) || 100;
    const data = ctx.db.platformSettings.filter((s) => !module || s.module_name === module).slice(0, limit);
    return { data };
  });

  api.route('POST', '/api/v1/settings/platform', (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'platform administrators only');
    const { key, module_name, value } = ctx.body ?? {};
    if (typeof key !== 'string' || typeof module_name !== 'string') throw api.error(400, 'invalid_request', 'key and module_name are required');
    const found = ctx.db.platformSettings.find((s) => s.key === key && s.module_name === module_name);
    if (found) found.value = value;
    else ctx.db.platformSettings.push({ key, module_name, value });
    return { data: { key, module_name, value } };
  });
}
