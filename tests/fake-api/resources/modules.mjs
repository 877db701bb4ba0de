// Modules switched on per organization.
export function register(api) {
  api.seed((db) => {
    db.modules = [
      { code: 'customers', name: 'Clientes', is_active: true },
      { code: 'catalog', name: 'Catálogo', is_active: true },
      { code: 'suppliers', name: 'Fornecedores', is_active: true },
      { code: 'sales', name: 'Vendas', is_active: false },
    ];
    // The platform catalog the super administrators switch on and off.
    db.platformModules = [
      {
        key: 'customers',
        name: 'Clientes',
        description: 'Cadastro e relacionamento.',
        type: 'business',
        version: '2.1.0',
        status: 'active',
      },
      {
        key: 'catalog',
        name: 'Catálogo',
        description: 'Produtos, serviços e estoque.',
        type: 'business',
        version: '1.8.0',
        status: 'active',
      },
      {
        key: 'suppliers',
        name: 'Fornecedores',
        description: 'Compras e parceiros.',
        type: 'business',
        version: '1.2.0',
        status: 'active',
      },
      {
        key: 'sales',
        name: 'Vendas',
        description: 'Vendas, orçamentos e pedidos.',
        type: 'business',
        version: '0.9.0',
        status: 'development',
      },
      {
        key: 'storage',
        name: 'Arquivos',
        description: 'Arquivos da organização.',
        type: 'system',
        version: '1.0.0',
        status: 'active',
      },
      { key: 'reports', name: 'Relatórios', description: '', version: '0.3.0', status: 'inactive' },
    ];
  });

  const admin = (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'platform administrators only');
  };

  api.route('GET', '/api/v1/modules/all', (ctx) => {
    admin(ctx);
    const page = Math.max(1, Number(ctx.query.page) || 1);
    const limit = Math.max(1, Number(ctx.query.limit) || 10);
    const all = ctx.db.platformModules;
    return { data: all.slice((page - 1) * limit, page * limit), total: all.length, page };
  });

  api.route('PUT', '/api/v1/modules/:key/status', (ctx) => {
    admin(ctx);
    const found = ctx.db.platformModules.find((m) => m.key === ctx.params.key);
    if (!found) throw api.error(404, 'not_found', 'module not found');
    const status = ctx.body?.status;
    if (status !== 'active' && status !== 'inactive')
      throw api.error(400, 'invalid_status', 'status must be active or inactive');
    if (found.key === 'sales') throw api.error(403, 'reserved_module', 'sales is reserved to ROOT');
    found.status = status;
    return { data: found };
  });

  api.route('GET', '/api/v1/modules/active', (ctx) => {
    const user = api.requireUser(ctx);
    const orgId = ctx.organizationId();
    const member = ctx.db.memberships.some(
      (m) => m.user_id === user.id && String(m.organization_id) === orgId,
    );
    if (!orgId || (!member && !user.is_super_admin)) return [];
    return ctx.db.modules.filter((m) => m.is_active);
  });
}
