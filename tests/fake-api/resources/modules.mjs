// Modules switched on per organization.
export function register(api) {
  api.seed((db) => {
    db.modules = [
      { code: 'customers', name: 'Clientes', is_active: true },
      { code: 'catalog', name: 'Catálogo', is_active: true },
      { code: 'suppliers', name: 'Fornecedores', is_active: true },
      { code: 'sales', name: 'Vendas', is_active: false },
    ];
  });

  api.route('GET', '/api/v1/modules/active', (ctx) => {
    const user = api.requireUser(ctx);
    const orgId = ctx.organizationId();
    const member = ctx.db.memberships.some((m) => m.user_id === user.id && String(m.organization_id) === orgId);
    if (!orgId || (!member && !user.is_super_admin)) return [];
    return ctx.db.modules.filter((m) => m.is_active);
  });
}
