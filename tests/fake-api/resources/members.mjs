// Members and roles of the organization named by the request.
import { PERMISSIONS, auditEvent } from './organization-admin.mjs';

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

const STATUSES = ['active', 'suspended', 'pending'];

export function register(api) {
  api.seed((db) => {
    db.orgRoles = [
      {
        id: 1,
        organization_id: 10,
        name: 'Administrador',
        slug: 'admin',
        description: 'Acesso total',
        is_system: true,
        permission_ids: PERMISSIONS.map((p) => p.id),
      },
      {
        id: 2,
        organization_id: 10,
        name: 'Vendedor',
        slug: 'seller',
        description: 'Vendas e clientes',
        is_system: false,
        permission_ids: [1, 2, 6],
      },
      {
        id: 3,
        organization_id: 11,
        name: 'Administrador',
        slug: 'admin',
        description: 'Acesso total',
        is_system: true,
        permission_ids: PERMISSIONS.map((p) => p.id),
      },
      // Listed with a count only, as some deployments answer: its permissions are unknown here.
      {
        id: 4,
        organization_id: 10,
        name: 'Financeiro',
        slug: 'finance',
        description: '',
        is_system: false,
        permission_ids: [1, 6, 8],
        count_only: true,
      },
    ];
    // Member state per organization; the memberships themselves live with the organizations.
    db.memberStates = [
      { organization_id: 10, user_id: 1, status: 'active', role_ids: [1] },
      { organization_id: 10, user_id: 2, status: 'active', role_ids: [] },
      { organization_id: 11, user_id: 1, status: 'active', role_ids: [3] },
    ];
    db.invitedMembers = [];
  });

  const state = (ctx, org, userId) => {
    let s = ctx.db.memberStates.find((x) => x.organization_id === org && x.user_id === userId);
    if (!s)
      ctx.db.memberStates.push(
        (s = { organization_id: org, user_id: userId, status: 'active', role_ids: [] }),
      );
    return s;
  };
  const roleView = (r) => ({ id: r.id, name: r.name, slug: r.slug });
  const memberView = (ctx, org, m) => {
    const u = ctx.db.users.find((x) => x.id === m.user_id) ?? {};
    const s = state(ctx, org, m.user_id);
    return {
      id: m.user_id,
      user_id: m.user_id,
      first_name: u.first_name ?? '',
      last_name: u.last_name ?? '',
      email: u.email ?? '',
      avatar_url: u.avatar_url ?? null,
      status: s.status,
      is_owner: Boolean(m.is_owner),
      roles: ctx.db.orgRoles.filter((r) => s.role_ids.includes(r.id)).map(roleView),
    };
  };
  const membershipOf = (ctx, org, userId) => {
    const m = ctx.db.memberships.find(
      (x) => x.organization_id === org && String(x.user_id) === String(userId),
    );
    if (!m) throw api.error(404, 'member_not_found', 'member not found');
    return m;
  };
  const roleOf = (ctx, org, roleId) => {
    const r = ctx.db.orgRoles.find(
      (x) => x.organization_id === org && String(x.id) === String(roleId),
    );
    if (!r) throw api.error(404, 'role_not_found', 'role not found');
    return r;
  };

  api.route('GET', '/api/v1/organizations/members', (ctx) => {
    const { org } = orgOf(api, ctx);
    const rows = ctx.db.memberships
      .filter((m) => m.organization_id === org)
      .map((m) => memberView(ctx, org, m));
    const page = Math.max(1, Number.parseInt(ctx.query.page, 10) || 1);
    const limit = Math.min(100, Math.max(1, Number.parseInt(ctx.query.limit, 10) || 20));
    return {
      data: rows.slice((page - 1) * limit, page * limit),
      total: rows.length,
      page,
      limit,
      total_pages: Math.max(1, Math.ceil(rows.length / limit)),
    };
  });

  api.route('POST', '/api/v1/organizations/members', (ctx) => {
    const { org } = orgOf(api, ctx);
    const { first_name: firstName, last_name: lastName, email, role_id: roleId } = ctx.body ?? {};
    const address = String(email ?? '')
      .trim()
      .toLowerCase();
    if (!/^[^@\s]+@[^@\s]+\.[^@\s]+$/.test(address))
      throw api.error(422, 'invalid_email', 'a valid e-mail is required');
    const role = roleOf(ctx, org, roleId);
    let user = ctx.db.users.find((u) => u.email.toLowerCase() === address);
    if (
      user &&
      ctx.db.memberships.some((m) => m.organization_id === org && m.user_id === user.id)
    ) {
      throw api.error(409, 'already_member', 'user is already a member');
    }
    if (!user) {
      user = {
        id: api.nextId(ctx.db.users),
        email: address,
        password: null,
        first_name: String(firstName ?? ''),
        last_name: String(lastName ?? ''),
        name: '',
        status: 'pending',
        is_super_admin: false,
        language: 'pt-BR',
        avatar_url: null,
      };
      ctx.db.users.push(user);
    }
    ctx.db.memberships.push({
      user_id: user.id,
      organization_id: org,
      role: 'member',
      is_owner: false,
    });
    Object.assign(state(ctx, org, user.id), {
      status: user.password ? 'active' : 'pending',
      role_ids: [role.id],
    });
    ctx.status = 201;
    return { success: true, data: memberView(ctx, org, membershipOf(ctx, org, user.id)) };
  });

  api.route('DELETE', '/api/v1/organizations/members/:userId', (ctx) => {
    const { org } = orgOf(api, ctx);
    const m = membershipOf(ctx, org, ctx.params.userId);
    if (m.is_owner) throw api.error(409, 'cannot_remove_owner', 'the owner cannot be removed');
    ctx.db.memberships.splice(ctx.db.memberships.indexOf(m), 1);
    ctx.db.memberStates = ctx.db.memberStates.filter(
      (s) => !(s.organization_id === org && s.user_id === m.user_id),
    );
    return undefined;
  });

  api.route('PATCH', '/api/v1/organizations/members/:userId/status', (ctx) => {
    const { org } = orgOf(api, ctx);
    const m = membershipOf(ctx, org, ctx.params.userId);
    const status = ctx.query.status;
    if (!STATUSES.includes(status)) throw api.error(422, 'invalid_status', 'unknown status');
    if (m.is_owner && status !== 'active')
      throw api.error(409, 'cannot_suspend_owner', 'the owner cannot be suspended');
    state(ctx, org, m.user_id).status = status;
    return { success: true, data: memberView(ctx, org, m) };
  });

  api.route('POST', '/api/v1/organizations/members/:userId/roles/:roleId', (ctx) => {
    const { org } = orgOf(api, ctx);
    const m = membershipOf(ctx, org, ctx.params.userId);
    const role = roleOf(ctx, org, ctx.params.roleId);
    const s = state(ctx, org, m.user_id);
    if (!s.role_ids.includes(role.id)) s.role_ids.push(role.id);
    return { success: true, data: memberView(ctx, org, m) };
  });

  api.route('DELETE', '/api/v1/organizations/members/:userId/roles/:roleId', (ctx) => {
    const { org } = orgOf(api, ctx);
    const m = membershipOf(ctx, org, ctx.params.userId);
    const role = roleOf(ctx, org, ctx.params.roleId);
    const s = state(ctx, org, m.user_id);
    s.role_ids = s.role_ids.filter((id) => id !== role.id);
    return undefined;
  });

  const roleRow = ({ organization_id, permission_ids, count_only, ...r }) =>
    count_only
      ? { ...r, permissions_count: permission_ids.length }
      : { ...r, permissions: PERMISSIONS.filter((p) => permission_ids.includes(p.id)) };
  const roleBody = (api, ctx) => {
    const name = String(ctx.body?.name ?? '').trim();
    const ids = ctx.body?.permission_ids;
    if (!name) throw api.error(422, 'name_required', 'name is required');
    if (!Array.isArray(ids) || !ids.every((id) => PERMISSIONS.some((p) => p.id === id)))
      throw api.error(422, 'invalid_permissions', 'unknown permission ids');
    const description = ctx.body?.description;
    return {
      name,
      description: typeof description === 'string' ? description : '',
      permission_ids: [...new Set(ids)],
    };
  };
  const customRole = (ctx, org, id) => {
    const r = roleOf(ctx, org, id);
    if (r.is_system) throw api.error(403, 'system_role', 'system roles cannot be changed');
    return r;
  };

  api.route('POST', '/api/v1/organizations/roles', (ctx) => {
    const { org } = orgOf(api, ctx);
    const body = roleBody(api, ctx);
    if (
      ctx.db.orgRoles.some(
        (r) => r.organization_id === org && r.name.toLowerCase() === body.name.toLowerCase(),
      )
    ) {
      throw api.error(409, 'role_exists', 'Já existe um papel com este nome.');
    }
    const role = {
      id: api.nextId(ctx.db.orgRoles),
      organization_id: org,
      slug: body.name.toLowerCase().replace(/\s+/g, '-'),
      is_system: false,
      ...body,
    };
    ctx.db.orgRoles.push(role);
    auditEvent(ctx, org, 'role.created', {
      module_name: 'roles',
      entity_type: 'role',
      entity_id: role.id,
    });
    ctx.status = 201;
    return { data: roleRow(role) };
  });

  api.route('PUT', '/api/v1/organizations/roles/:id', (ctx) => {
    const { org } = orgOf(api, ctx);
    const role = customRole(ctx, org, ctx.params.id);
    Object.assign(role, roleBody(api, ctx), { count_only: false });
    auditEvent(ctx, org, 'role.updated', {
      module_name: 'roles',
      entity_type: 'role',
      entity_id: role.id,
    });
    return { data: roleRow(role) };
  });

  api.route('DELETE', '/api/v1/organizations/roles/:id', (ctx) => {
    const { org } = orgOf(api, ctx);
    const role = customRole(ctx, org, ctx.params.id);
    ctx.db.orgRoles.splice(ctx.db.orgRoles.indexOf(role), 1);
    for (const s of ctx.db.memberStates) s.role_ids = s.role_ids.filter((id) => id !== role.id);
    auditEvent(ctx, org, 'role.deleted', {
      module_name: 'roles',
      entity_type: 'role',
      entity_id: role.id,
    });
    return undefined;
  });

  api.route('GET', '/api/v1/organizations/roles', (ctx) => {
    const { org } = orgOf(api, ctx);
    const rows = ctx.db.orgRoles.filter((r) => r.organization_id === org).map(roleRow);
    const page = Math.max(1, Number.parseInt(ctx.query.page, 10) || 1);
    const limit = Math.min(100, Math.max(1, Number.parseInt(ctx.query.limit, 10) || 20));
    return {
      data: rows.slice((page - 1) * limit, page * limit),
      total: rows.length,
      page,
      limit,
      total_pages: Math.max(1, Math.ceil(rows.length / limit)),
    };
  });
}
