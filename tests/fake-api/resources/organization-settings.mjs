// Settings kept per organization and module (form layouts, branding, ...):
// listed by module and written one key at a time.

function orgOf(api, ctx) {
  const user = api.requireUser(ctx);
  const orgId = ctx.organizationId();
  if (!orgId) throw api.error(400, 'organization_required', 'X-Organization-ID is required');
  const member = ctx.db.memberships?.some(
    (m) => m.user_id === user.id && String(m.organization_id) === orgId,
  );
  if (!member && !user.is_super_admin)
    throw api.error(403, 'forbidden', 'not a member of this organization');
  return Number(orgId);
}

const entry = ({ key, value, module_name }) => ({ key, value, module_name });

export function register(api) {
  api.seed((db) => {
    db.organizationSettings = [];
  });

  api.route('GET', '/api/v1/settings/organization', (ctx) => {
    const org = orgOf(api, ctx);
    const module = ctx.query.module;
    const limit = Number(ctx.query.limit) || 100;
    const data = ctx.db.organizationSettings
      .filter((s) => s.organization_id === org && (!module || s.module_name === module))
      .slice(0, limit)
      .map(entry);
    return { data };
  });

  api.route('POST', '/api/v1/settings/organization', (ctx) => {
    const org = orgOf(api, ctx);
    const { key, module_name, value } = ctx.body ?? {};
    if (typeof key !== 'string' || !key || typeof module_name !== 'string' || !module_name) {
      throw api.error(400, 'invalid_request', 'key and module_name are required');
    }
    const found = ctx.db.organizationSettings.find(
      (s) => s.organization_id === org && s.module_name === module_name && s.key === key,
    );
    if (found) found.value = value;
    else
      ctx.db.organizationSettings.push({
        organization_id: org,
        key,
        module_name,
        value,
      });
    return { data: { key, module_name, value } };
  });
}
