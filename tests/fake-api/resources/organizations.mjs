// Organizations (workspaces) and the signed-in user's memberships.
export function register(api) {
  api.seed((db) => {
    db.organizations = [
      { id: 10, name: 'Padaria Aurora', slug: 'padaria-aurora', logo_url: null },
      { id: 11, name: 'Aurora Atacado', slug: 'aurora-atacado', logo_url: null },
    ];
    db.memberships = [
      { user_id: 1, organization_id: 10, role: 'owner', is_owner: true },
      { user_id: 1, organization_id: 11, role: 'member', is_owner: false },
      { user_id: 2, organization_id: 10, role: 'owner', is_owner: false },
      { user_id: 5, organization_id: 10, role: 'stock_viewer', is_owner: false },
      { user_id: 16, organization_id: 10, role: 'customer_manager', is_owner: false },
      { user_id: 17, organization_id: 10, role: 'customer_reader', is_owner: false },
    ];
  });

  const entry = (org, m) => ({
    id: org.id,
    name: org.name,
    role: m.role,
    logo_url: org.logo_url,
    is_owner: Boolean(m.is_owner),
  });

  api.route('GET', '/api/v1/organizations', (ctx) => {
    const user = api.requireUser(ctx);
    const data = ctx.db.memberships
      .filter((m) => m.user_id === user.id)
      .map((m) =>
        entry(
          ctx.db.organizations.find((o) => o.id === m.organization_id),
          m,
        ),
      )
      .filter((o) => o.id !== undefined);
    return { data };
  });

  // Answers `{data: organization}`; a request with `X-Fake-Answer: bare` gets the bare
  // record, as some deployments send it.
  api.route('POST', '/api/v1/organizations', (ctx) => {
    const user = api.requireUser(ctx);
    const name = String(ctx.body?.name ?? '').trim();
    if (!name) throw api.error(400, 'invalid_request', 'name is required');
    const slug = String(ctx.body?.slug ?? '').trim();
    if (slug && ctx.db.organizations.some((o) => o.slug === slug)) {
      throw api.error(409, 'slug_already_taken', 'slug is already in use');
    }
    const org = { id: api.nextId(ctx.db.organizations), name, slug, logo_url: null };
    ctx.db.organizations.push(org);
    const m = { user_id: user.id, organization_id: org.id, role: 'owner', is_owner: true };
    ctx.db.memberships.push(m);
    ctx.status = 201;
    return ctx.headers['x-fake-answer'] === 'bare' ? entry(org, m) : { data: entry(org, m) };
  });

  api.route('GET', '/api/v1/organizations/:id', (ctx) => {
    const user = api.requireUser(ctx);
    const m = ctx.db.memberships.find(
      (x) => x.user_id === user.id && String(x.organization_id) === ctx.params.id,
    );
    const org = ctx.db.organizations.find((o) => String(o.id) === ctx.params.id);
    if (!org || (!m && !user.is_super_admin))
      throw api.error(404, 'not_found', 'organization not found');
    return { data: entry(org, m ?? { role: 'platform', is_owner: false }) };
  });
}
