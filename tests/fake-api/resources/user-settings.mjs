// Settings of the signed-in user, by module and key (the profile keeps `user_profile`).
export function register(api) {
  api.seed((db) => {
    db.userSettings = [];
  });

  const entry = ({ key, value, module_name }) => ({ key, value, module_name });

  api.route('GET', '/api/v1/settings/user', (ctx) => {
    const user = api.requireUser(ctx);
    const module = ctx.query.module;
    const data = ctx.db.userSettings
      .filter((s) => s.user_id === user.id && (!module || s.module_name === module))
      .map(entry);
    return { data };
  });

  api.route('POST', '/api/v1/settings/user', (ctx) => {
    const user = api.requireUser(ctx);
    const { key, module_name, value } = ctx.body ?? {};
    if (typeof key !== 'string' || !key || typeof module_name !== 'string' || !module_name) {
      throw api.error(400, 'invalid_request', 'key and module_name are required');
    }
    const found = ctx.db.userSettings.find(
      (s) => s.user_id === user.id && s.module_name === module_name && s.key === key,
    );
    if (found) found.value = value;
    else ctx.db.userSettings.push({ user_id: user.id, key, module_name, value });
    return { data: { key, module_name, value } };
  });
}
