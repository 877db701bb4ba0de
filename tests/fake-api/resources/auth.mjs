// Accounts and sessions: sign-in, current user, refresh, sign-out and the
// signed-out flows (sign-up, recovery, verification, invitations).
export const ACCOUNTS = {
  member: { email: 'ana@quorvanta.test', password: 'Senha#2026' },
  admin: { email: 'root@quorvanta.test', password: 'Raiz#2026' },
};

const ROLE_PERMISSIONS = {
  owner: ['customers.read', 'customers.create', 'customers.update', 'customers.delete', 'suppliers.read', 'suppliers.create', 'products.read', 'products.create', 'sales.read', 'sales.create', 'organizations.audit.read', 'organizations.update', 'roles.manage'],
  member: ['customers.read', 'products.read', 'suppliers.read'],
};

function publicUser(u) {
  const { password, ...rest } = u;
  return rest;
}

export function register(api) {
  api.seed((db) => {
    db.users = [
      { id: 1, email: ACCOUNTS.member.email, password: ACCOUNTS.member.password, first_name: 'ANA', last_name: 'souza', name: '', status: 'active', is_super_admin: false, language: 'pt-BR', avatar_url: null },
      { id: 2, email: ACCOUNTS.admin.email, password: ACCOUNTS.admin.password, first_name: 'Rui', last_name: 'Teixeira', name: 'Rui Teixeira', status: 'active', is_super_admin: true, language: 'pt-BR', avatar_url: null },
    ];
    db.rolePermissions = ROLE_PERMISSIONS;
    db.resetTokens = new Map();
    db.verifyTokens = new Map();
    db.invitations = new Map([['convite-valido', { email: 'novo@quorvanta.test', organizationId: 10, role: 'member' }]]);
  });

  api.route('POST', '/api/v1/auth/login', (ctx) => {
    const { email, password, remember } = ctx.body ?? {};
    if (typeof email !== 'string' || typeof password !== 'string' || !email || !password) {
      throw api.error(400, 'invalid_request', 'email and password are required');
    }
    const user = ctx.db.users.find((u) => u.email.toLowerCase() === email.trim().toLowerCase());
    if (!user || user.password !== password) throw api.error(401, 'invalid_credentials', 'invalid credentials');
    if (user.status === 'inactive') throw api.error(403, 'user_inactive', 'user inactive');
    if (user.status === 'pending') throw api.error(403, 'user_pending', 'user pending');
    return api.issueSession(ctx, user, { remember: remember === true });
  });

  api.route('GET', '/api/v1/auth/me', (ctx) => publicUser(api.requireUser(ctx)));

  api.route('POST', '/api/v1/auth/refresh', (ctx) => {
    const auth = ctx.db.auth;
    const given = ctx.body?.refresh_token;
    if (typeof given === 'string') {
      const entry = auth.refresh.get(given);
      if (!entry) throw api.error(401, 'invalid_refresh_token', 'refresh token is not valid');
      auth.refresh.delete(given);
      const access = api.newToken();
      const refresh = api.newToken();
      auth.access.set(access, { userId: entry.userId });
      auth.refresh.set(refresh, { userId: entry.userId });
      return { access_token: access, refresh_token: refresh, token_type: 'Bearer', expires_in: 900 };
    }
    const session = auth.cookies.get(ctx.cookies.qv_session ?? '');
    if (!session) throw api.error(401, 'invalid_refresh_token', 'no session to refresh');
    session.expired = false;
    const access = api.newToken();
    auth.access.set(access, { userId: session.userId });
    return { access_token: access, token_type: 'Bearer', expires_in: 900 };
  });

  api.route('POST', '/api/v1/auth/logout', (ctx) => {
    api.endSession(ctx);
    return { success: true };
  });

  api.route('GET', '/api/v1/auth/permissions', (ctx) => {
    const user = api.requireUser(ctx);
    const orgId = ctx.organizationId();
    if (user.is_super_admin) return [...new Set(Object.values(ctx.db.rolePermissions).flat())];
    const membership = ctx.db.memberships?.find((m) => m.user_id === user.id && String(m.organization_id) === orgId);
    return membership ? [...(ctx.db.rolePermissions[membership.role] ?? [])] : [];
  });

  api.route('PATCH', '/api/v1/users/profile', (ctx) => {
    const user = api.requireUser(ctx);
    const body = ctx.body ?? {};
    for (const key of ['first_name', 'last_name', 'avatar_url', 'language']) {
      if (key in body) user[key] = body[key];
    }
    return publicUser(user);
  });

  api.route('POST', '/api/v1/auth/register', (ctx) => {
    const { first_name, last_name, email, password } = ctx.body ?? {};
    if (![first_name, last_name, email, password].every((v) => typeof v === 'string' && v.trim())) {
      throw api.error(400, 'invalid_request', 'first_name, last_name, email and password are required');
    }
    if (password.length < 8) throw api.error(400, 'invalid_request', 'password too short');
    if (ctx.db.users.some((u) => u.email.toLowerCase() === email.trim().toLowerCase())) {
      throw api.error(409, 'user_exists', 'user already exists');
    }
    const user = { id: api.nextId(ctx.db.users), email: email.trim(), password, first_name, last_name, name: '', status: 'pending', is_super_admin: false, language: 'pt-BR', avatar_url: null };
    ctx.db.users.push(user);
    const verify = api.newToken(12);
    ctx.db.verifyTokens.set(verify, user.id);
    ctx.status = 201;
    return { message: 'verification_sent', id: user.id };
  });

  api.route('POST', '/api/v1/auth/forgot-password', (ctx) => {
    const email = String(ctx.body?.email ?? '').trim().toLowerCase();
    const user = ctx.db.users.find((u) => u.email.toLowerCase() === email);
    if (user) ctx.db.resetTokens.set(api.newToken(12), user.id);
    return { message: 'if_the_account_exists_an_email_was_sent' };
  });

  api.route('POST', '/api/v1/auth/reset-password', (ctx) => {
    const { token, password } = ctx.body ?? {};
    const userId = ctx.db.resetTokens.get(token);
    if (userId === undefined) throw api.error(400, 'invalid_token', 'reset token is not valid');
    if (typeof password !== 'string' || password.length < 8) throw api.error(400, 'invalid_request', 'password too short');
    ctx.db.users.find((u) => u.id === userId).password = password;
    ctx.db.resetTokens.delete(token);
    return { message: 'password_reset' };
  });

  api.route('POST', '/api/v1/auth/verify-email', (ctx) => {
    const userId = ctx.db.verifyTokens.get(ctx.body?.token);
    if (userId === undefined) throw api.error(400, 'invalid_token', 'verification token is not valid');
    ctx.db.users.find((u) => u.id === userId).status = 'active';
    ctx.db.verifyTokens.delete(ctx.body.token);
    return { message: 'email_verified' };
  });

  api.route('POST', '/api/v1/auth/resend-verification', () => ({ message: 'verification_sent' }));

  api.route('POST', '/api/v1/invitations/accept', (ctx) => {
    const { token, password } = ctx.body ?? {};
    const invite = ctx.db.invitations.get(token);
    if (!invite) throw api.error(400, 'invalid_token', 'invitation is not valid');
    if (typeof password !== 'string' || password.length < 8) throw api.error(400, 'invalid_request', 'password too short');
    const user = { id: api.nextId(ctx.db.users), email: invite.email, password, first_name: '', last_name: '', name: '', status: 'active', is_super_admin: false, language: 'pt-BR', avatar_url: null };
    ctx.db.users.push(user);
    ctx.db.memberships?.push({ user_id: user.id, organization_id: invite.organizationId, role: invite.role });
    ctx.db.invitations.delete(token);
    return { message: 'invitation_accepted' };
  });
}
