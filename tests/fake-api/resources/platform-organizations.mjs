// Every organization, for the super administrators' console.
export function register(api) {
  const admin = (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'platform administrators only');
  };
  const row = (o) => ({
    id: o.id,
    name: o.name,
    slug: o.slug,
    created_at: o.created_at ?? '2026-01-05T12:00:00Z',
    updated_at: o.updated_at ?? '2026-01-05T12:00:00Z',
  });
  const find = (ctx) => {
    const org = ctx.db.organizations.find((o) => String(o.id) === ctx.params.id);
    if (!org) throw api.error(404, 'not_found', 'organization not found');
    return org;
  };

  api.route('GET', '/api/v1/platform/organizations', (ctx) => {
    admin(ctx);
    const page = Math.max(1, Number(ctx.query.page) || 1);
    const limit = Math.max(1, Number(ctx.query.limit) || 10);
    const search = String(ctx.query.search ?? '')
      .trim()
      .toLowerCase();
    const all = ctx.db.organizations.filter(
      (o) => !search || `${o.name} ${o.slug}`.toLowerCase().includes(search),
    );
    return { data: all.slice((page - 1) * limit, page * limit).map(row), total: all.length, page };
  });

  api.route('PUT', '/api/v1/platform/organizations/:id', (ctx) => {
    admin(ctx);
    const org = find(ctx);
    const name = String(ctx.body?.name ?? '').trim();
    const slug = String(ctx.body?.slug ?? '').trim();
    if (!name || !slug) throw api.error(400, 'invalid_request', 'name and slug are required');
    if (ctx.db.organizations.some((o) => o !== org && o.slug === slug))
      throw api.error(409, 'slug_already_taken', 'slug is already in use');
    Object.assign(org, { name, slug, updated_at: new Date().toISOString() });
    return { data: row(org) };
  });

  api.route('DELETE', '/api/v1/platform/organizations/:id', (ctx) => {
    admin(ctx);
    const org = find(ctx);
    ctx.db.organizations.splice(ctx.db.organizations.indexOf(org), 1);
    ctx.db.memberships = ctx.db.memberships.filter((m) => m.organization_id !== org.id);
    return undefined;
  });
}
