// The settings screen's own resources: the organization profile and controls, the
// organization's name, its modules and their status, the permission catalogue and the
// organization's audit trail. Every write of these leaves an audit event.

function orgOf(api, ctx) {
  const user = api.requireUser(ctx);
  const orgId = ctx.organizationId();
  if (!orgId) throw api.error(400, 'organization_required', 'X-Organization-ID is required');
  const member = ctx.db.memberships?.some(
    (m) => m.user_id === user.id && String(m.organization_id) === orgId,
  );
  if (!member && !user.is_super_admin)
    throw api.error(403, 'forbidden', 'not a member of this organization');
  return { org: Number(orgId), user };
}

const CONTROL_KEYS = [
  'require_2fa',
  'quarterly_review',
  'audit_retention',
  'privacy_policy',
  'offline_sync',
  'smart_download',
  'opportunity_signals',
  'weekly_digest',
];

export const PERMISSIONS = [
  ['customers.read', 'Ver clientes'],
  ['customers.create', 'Cadastrar clientes'],
  ['customers.update', 'Editar clientes'],
  ['customers.delete', 'Excluir clientes'],
  ['customers.export', 'Exportar clientes'],
  ['products.read', 'Ver catálogo'],
  ['products.stock.manage', 'Movimentar estoque'],
  ['storage.upload', 'Enviar arquivos'],
  ['audit.read', 'Ver auditoria'],
  ['users.create', 'Adicionar membros'],
].map(([name, description], i) => ({
  id: i + 1,
  name,
  slug: name.replace(/\./g, '-'),
  description,
}));

/** Records an event in the organization's trail (newest first when listed). */
export function auditEvent(ctx, org, action, extra = {}) {
  ctx.db.orgAudit.push({
    id: `ev-${++ctx.db.orgAuditSeq}`,
    organization_id: org,
    action,
    scope: 'organization',
    module_name: extra.module_name ?? 'settings',
    entity_type: extra.entity_type ?? 'organization',
    entity_id: String(extra.entity_id ?? org),
    ip_address: '127.0.0.1',
    created_at: new Date().toISOString(),
  });
}

export function register(api) {
  api.seed((db) => {
    db.orgProfiles = new Map([
      [
        10,
        {
          orgName: 'Padaria Aurora',
          orgShortName: 'Aurora',
          country: 'Brasil',
          state: 'PE',
          city: 'Recife',
          currency: 'BRL',
          timezone: 'America/Sao_Paulo',
          activePaletteId: 'quorvanta',
        },
      ],
    ]);
    db.orgControls = new Map();
    // Per organization: key -> status; the catalogue holds each module's global phase.
    db.moduleCatalog = [
      {
        key: 'customers',
        name: 'Clientes',
        description: 'Cadastro, contatos e relacionamento.',
        global_status: 'active',
      },
      {
        key: 'products',
        name: 'Catálogo',
        description: 'Produtos, serviços e estoque.',
        global_status: 'active',
      },
      {
        key: 'suppliers',
        name: 'Fornecedores',
        description: 'Compras e parceiros.',
        global_status: 'beta',
      },
      {
        key: 'sales',
        name: 'Vendas',
        description: 'Pedidos, orçamentos e vendas.',
        global_status: 'active',
      },
      {
        key: 'invoices',
        name: 'Notas fiscais',
        description: 'Emissão e conferência.',
        global_status: 'development',
      },
    ];
    db.organizationModules = new Map([
      [
        10,
        {
          customers: 'active',
          products: 'active',
          suppliers: 'inactive',
          sales: 'active',
          invoices: 'inactive',
        },
      ],
      [
        11,
        {
          customers: 'active',
          products: 'inactive',
          suppliers: 'inactive',
          sales: 'inactive',
          invoices: 'inactive',
        },
      ],
    ]);
    db.orgAudit = [];
    db.orgAuditSeq = 0;
    const at = (minutes) => new Date(Date.UTC(2026, 10, 12, 15, minutes)).toISOString();
    for (let i = 0; i < 12; i++) {
      db.orgAudit.push({
        id: `seed-${i + 1}`,
        organization_id: 10,
        action: i % 2 ? 'member.role_added' : 'customer.created',
        scope: 'organization',
        module_name: i % 2 ? 'users' : 'customers',
        entity_type: i % 2 ? 'member' : 'customer',
        entity_id: String(i + 1),
        ip_address: i === 11 ? '200.10.1.7' : undefined,
        created_at: at(i),
      });
    }
  });

  const profileOf = (ctx, org) => ctx.db.orgProfiles.get(org) ?? {};

  api.route('GET', '/api/v1/settings/organization/profile', (ctx) => {
    const { org } = orgOf(api, ctx);
    return { data: profileOf(ctx, org) };
  });

  api.route('PUT', '/api/v1/settings/organization/profile', (ctx) => {
    const { org } = orgOf(api, ctx);
    const body = ctx.body;
    if (typeof body !== 'object' || body === null || Array.isArray(body))
      throw api.error(400, 'invalid_request', 'a profile object is required');
    if (!String(body.orgName ?? '').trim())
      throw api.error(422, 'name_required', 'orgName is required');
    ctx.db.orgProfiles.set(org, { ...body });
    auditEvent(ctx, org, 'organization.profile_updated');
    return { data: body };
  });

  api.route('PUT', '/api/v1/organizations/current', (ctx) => {
    const { org } = orgOf(api, ctx);
    const name = String(ctx.body?.name ?? '').trim();
    if (!name) throw api.error(400, 'invalid_request', 'name is required');
    const found = ctx.db.organizations.find((o) => o.id === org);
    if (!found) throw api.error(404, 'not_found', 'organization not found');
    found.name = name;
    auditEvent(ctx, org, 'organization.renamed');
    return { data: { id: found.id, name: found.name } };
  });

  api.route('GET', '/api/v1/settings/organization/controls', (ctx) => {
    const { org } = orgOf(api, ctx);
    return (
      ctx.db.orgControls.get(org) ?? {
        require_2fa: true,
        quarterly_review: false,
        audit_retention: true,
        privacy_policy: true,
        offline_sync: true,
        smart_download: true,
        opportunity_signals: true,
        weekly_digest: false,
      }
    );
  });

  api.route('PUT', '/api/v1/settings/organization/controls', (ctx) => {
    const { org } = orgOf(api, ctx);
    const body = ctx.body ?? {};
    if (!CONTROL_KEYS.every((key) => typeof body[key] === 'boolean'))
      throw api.error(422, 'invalid_controls', 'every control must be a boolean');
    const controls = Object.fromEntries(CONTROL_KEYS.map((key) => [key, body[key]]));
    ctx.db.orgControls.set(org, controls);
    auditEvent(ctx, org, 'organization.controls_updated');
    return controls;
  });

  const moduleRows = (ctx, org) => {
    const statuses = ctx.db.organizationModules.get(org) ?? {};
    return ctx.db.moduleCatalog.map((m) => ({ ...m, status: statuses[m.key] ?? 'inactive' }));
  };

  api.route('GET', '/api/v1/organizations/current/modules', (ctx) => {
    const { org } = orgOf(api, ctx);
    const limit = Math.min(100, Math.max(1, Number.parseInt(ctx.query.limit, 10) || 20));
    const rows = moduleRows(ctx, org);
    return { data: rows.slice(0, limit), total: rows.length };
  });

  api.route('PUT', '/api/v1/organizations/current/modules/:key/status', (ctx) => {
    const { org } = orgOf(api, ctx);
    const module = ctx.db.moduleCatalog.find((m) => m.key === ctx.params.key);
    if (!module) throw api.error(404, 'module_not_found', 'module not found');
    const status = ctx.body?.status;
    if (status !== 'active' && status !== 'inactive')
      throw api.error(422, 'invalid_status', 'status must be active or inactive');
    const statuses = ctx.db.organizationModules.get(org) ?? {};
    statuses[module.key] = status;
    ctx.db.organizationModules.set(org, statuses);
    auditEvent(ctx, org, `module.${status === 'active' ? 'enabled' : 'disabled'}`, {
      module_name: module.key,
      entity_type: 'module',
      entity_id: module.key,
    });
    return { data: { key: module.key, status } };
  });

  api.route('PUT', '/api/v1/modules/:key/status', (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'super administrators only');
    const module = ctx.db.moduleCatalog.find((m) => m.key === ctx.params.key);
    if (!module) throw api.error(404, 'module_not_found', 'module not found');
    const status = ctx.body?.status;
    if (!['inactive', 'development', 'beta', 'active'].includes(status))
      throw api.error(422, 'invalid_status', 'unknown status');
    module.global_status = status;
    return { data: { key: module.key, status } };
  });

  api.route('GET', '/api/v1/permissions', (ctx) => {
    api.requireUser(ctx);
    const page = Math.max(1, Number.parseInt(ctx.query.page, 10) || 1);
    const limit = Math.min(100, Math.max(1, Number.parseInt(ctx.query.limit, 10) || 20));
    return {
      data: PERMISSIONS.slice((page - 1) * limit, page * limit),
      total: PERMISSIONS.length,
      page,
      limit,
    };
  });

  api.route('GET', '/api/v1/audit/organization', (ctx) => {
    const { org } = orgOf(api, ctx);
    const limit = Math.min(100, Math.max(1, Number.parseInt(ctx.query.limit, 10) || 10));
    const offset = Math.max(0, Number.parseInt(ctx.query.offset, 10) || 0);
    const rows = ctx.db.orgAudit.filter((e) => e.organization_id === org).reverse();
    const data = rows.slice(offset, offset + limit).map(({ organization_id, ...e }) => e);
    return { data, meta: { total: rows.length, limit, offset } };
  });
}
