// The template catalog: business types and the data models built on them.
export function register(api) {
  api.seed((db) => {
    db.businessTypes = [
      { id: 1, code: 'retail', name: 'Varejo', description: 'Lojas e comércio.', is_active: true },
      { id: 2, code: 'legacy', name: 'Legado', description: '', is_active: false },
    ];
    db.dataModels = [
      {
        id: 1,
        business_type_id: 2,
        domain_key: 'customers',
        code: 'old-customer',
        name: 'Cliente antigo',
        description: '',
        status: 'archived',
        version: 3,
        definition: {
          sections: [
            {
              key: 'main',
              name: 'Dados',
              fields: [
                { key: 'full_name', label: 'Nome', type: 'text', required: true, shared: false },
              ],
            },
          ],
        },
      },
    ];
  });

  const admin = (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'platform administrators only');
  };
  const typeBody = (ctx) => {
    const { code, name, description, is_active } = ctx.body ?? {};
    if (!String(code ?? '').trim() || !String(name ?? '').trim())
      throw api.error(400, 'invalid_request', 'code and name are required');
    return { code, name, description: description ?? '', is_active: is_active !== false };
  };
  const modelView = (db, m) => ({
    ...m,
    business_type_name: db.businessTypes.find((t) => t.id === m.business_type_id)?.name ?? '',
  });
  const modelBody = (ctx) => {
    const b = ctx.body ?? {};
    if (!ctx.db.businessTypes.some((t) => t.id === b.business_type_id))
      throw api.error(400, 'invalid_business_type', 'unknown business type');
    if (!String(b.code ?? '').trim() || !String(b.name ?? '').trim())
      throw api.error(400, 'invalid_request', 'code and name are required');
    if (!Array.isArray(b.definition?.sections))
      throw api.error(400, 'invalid_definition', 'definition.sections is required');
    const { business_type_id, domain_key, code, name, description, status, definition } = b;
    return {
      business_type_id,
      domain_key,
      code,
      name,
      description: description ?? '',
      status: status ?? 'draft',
      definition,
    };
  };

  api.route(
    'GET',
    '/api/v1/template-admin/business-types',
    (ctx) => (admin(ctx), { data: ctx.db.businessTypes }),
  );
  api.route('POST', '/api/v1/template-admin/business-types', (ctx) => {
    admin(ctx);
    const body = typeBody(ctx);
    if (ctx.db.businessTypes.some((t) => t.code === body.code))
      throw api.error(409, 'Código já cadastrado.', 'code taken');
    const type = { id: api.nextId(ctx.db.businessTypes), ...body };
    ctx.db.businessTypes.push(type);
    ctx.status = 201;
    return { data: type };
  });
  api.route('PUT', '/api/v1/template-admin/business-types/:id', (ctx) => {
    admin(ctx);
    const type = ctx.db.businessTypes.find((t) => String(t.id) === ctx.params.id);
    if (!type) throw api.error(404, 'not_found', 'business type not found');
    Object.assign(type, typeBody(ctx));
    return { data: type };
  });

  api.route(
    'GET',
    '/api/v1/template-admin/models',
    (ctx) => (admin(ctx), { data: ctx.db.dataModels.map((m) => modelView(ctx.db, m)) }),
  );
  api.route('POST', '/api/v1/template-admin/models', (ctx) => {
    admin(ctx);
    const body = modelBody(ctx);
    if (ctx.db.dataModels.some((m) => m.code === body.code))
      throw api.error(409, 'Código de modelo já cadastrado.', 'code taken');
    const model = { id: api.nextId(ctx.db.dataModels), version: 1, ...body };
    ctx.db.dataModels.push(model);
    ctx.status = 201;
    return { data: modelView(ctx.db, model) };
  });
  api.route('PUT', '/api/v1/template-admin/models/:id', (ctx) => {
    admin(ctx);
    const model = ctx.db.dataModels.find((m) => String(m.id) === ctx.params.id);
    if (!model) throw api.error(404, 'not_found', 'model not found');
    Object.assign(model, modelBody(ctx), { version: model.version + 1 });
    return { data: modelView(ctx.db, model) };
  });
}
