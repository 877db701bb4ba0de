// Accounts and sessions: sign-in, current user, refresh, sign-out and the
// signed-out flows (sign-up, recovery, verification, invitations).
export const ACCOUNTS = {
  member: { email: 'ana@quorvanta.test', password: 'Senha#2026' },
  admin: { email: 'root@quorvanta.test', password: 'Raiz#2026' },
  inactive: { email: 'inativo@quorvanta.test', password: 'Senha#2026' },
  pending: { email: 'pendente@quorvanta.test', password: 'Senha#2026' },
  stockViewer: { email: 'estoque@quorvanta.test', password: 'Senha#2026' },
  noOrganization: { email: 'sem.empresa@quorvanta.test', password: 'Senha#2026' },
  customerManager: { email: 'clientes@quorvanta.test', password: 'Senha#2026' },
  customerReader: { email: 'leitura@quorvanta.test', password: 'Senha#2026' },
};

/** Every permission code of the customers module. */
export const CUSTOMER_PERMISSIONS = [
  'customers.read',
  'customers.create',
  'customers.update',
  'customers.delete',
  'customers.export',
  'customers.identifiers.manage',
  'customers.identifiers.reveal',
  'customers.contacts.manage',
  'customers.addresses.manage',
  'customers.relationships.manage',
  'customers.notes.read',
  'customers.notes.manage',
  'customers.audit.read',
  'customers.types.manage',
  'customers.tags.manage',
  'customers.consent.manage',
];

/** Failed sign-ins of one e-mail before the fake answers 429 to it. */
export const LOGIN_ATTEMPTS = 5;

/** Links that exist but have expired. */
export const EXPIRED_TOKENS = { reset: 'reset-expirado', invitation: 'convite-expirado' };

const HOUR = 3600_000;

const ROLE_PERMISSIONS = {
  owner: [
    'customers.read',
    'customers.create',
    'customers.update',
    'customers.delete',
    'suppliers.read',
    'suppliers.create',
    'suppliers.update',
    'suppliers.delete',
    'suppliers.import',
    'suppliers.contacts.manage',
    'suppliers.addresses.manage',
    'suppliers.bank.manage',
    'suppliers.fields.manage',
    'products.read',
    'products.create',
    'products.update',
    'products.delete',
    'products.categories.manage',
    'products.fields.manage',
    'products.stock.manage',
    'products.suppliers.manage',
    'inventory.read',
    'inventory.manage',
    'sales.read',
    'sales.create',
    'organizations.audit.read',
    'organizations.update',
    'roles.manage',
    'users.create',
    'users.update',
    'users.delete',
    'modules.write',
  ],
  member: ['customers.read', 'products.read', 'suppliers.read'],
  stock_viewer: ['products.read', 'inventory.read'],
  customer_manager: CUSTOMER_PERMISSIONS,
  customer_reader: ['customers.read'],
};

function publicUser(u) {
  const { password, ...rest } = u;
  return rest;
}

export function register(api) {
  api.seed((db) => {
    db.users = [
      {
        id: 1,
        email: ACCOUNTS.member.email,
        password: ACCOUNTS.member.password,
        first_name: 'ANA',
        last_name: 'souza',
        name: '',
        status: 'active',
        is_super_admin: false,
        language: 'pt-BR',
        avatar_url: null,
      },
      {
        id: 2,
        email: ACCOUNTS.admin.email,
        password: ACCOUNTS.admin.password,
        first_name: 'Rui',
        last_name: 'Teixeira',
        name: 'Rui Teixeira',
        status: 'active',
        is_super_admin: true,
        language: 'pt-BR',
        avatar_url: null,
      },
      {
        id: 3,
        email: ACCOUNTS.inactive.email,
        password: ACCOUNTS.inactive.password,
        first_name: 'Ivo',
        last_name: 'Lima',
        name: '',
        status: 'inactive',
        is_super_admin: false,
        language: 'pt-BR',
        avatar_url: null,
      },
      {
        id: 5,
        email: ACCOUNTS.stockViewer.email,
        password: ACCOUNTS.stockViewer.password,
        first_name: 'Caio',
        last_name: 'Prates',
        name: 'Caio Prates',
        status: 'active',
        is_super_admin: false,
        language: 'pt-BR',
        avatar_url: null,
      },
      {
        id: 6,
        email: ACCOUNTS.noOrganization.email,
        password: ACCOUNTS.noOrganization.password,
        first_name: 'Davi',
        last_name: 'Nunes',
        name: 'Davi Nunes',
        status: 'active',
        is_super_admin: false,
        language: 'pt-BR',
        avatar_url: null,
      },
      {
        id: 16,
        email: ACCOUNTS.customerManager.email,
        password: ACCOUNTS.customerManager.password,
        first_name: 'Clara',
        last_name: 'Nunes',
        name: 'Clara Nunes',
        status: 'active',
        is_super_admin: false,
        language: 'pt-BR',
        avatar_url: null,
      },
      {
        id: 17,
        email: ACCOUNTS.customerReader.email,
        password: ACCOUNTS.customerReader.password,
        first_name: 'Lia',
        last_name: 'Mota',
        name: 'Lia Mota',
        status: 'active',
        is_super_admin: false,
        language: 'pt-BR',
        avatar_url: null,
      },
      {
        id: 4,
        email: ACCOUNTS.pending.email,
        password: ACCOUNTS.pending.password,
        first_name: 'Paula',
        last_name: 'Reis',
        name: '',
        status: 'pending',
        is_super_admin: false,
        language: 'pt-BR',
        avatar_url: null,
      },
    ];
    db.rolePermissions = ROLE_PERMISSIONS;
    // Reset tokens: token -> {userId, expiresAt}.
    db.resetTokens = new Map([[EXPIRED_TOKENS.reset, { userId: 1, expiresAt: 0 }]]);
    db.verifyTokens = new Map();
    db.invitations = new Map([
      ['convite-valido', { email: 'novo@quorvanta.test', organizationId: 10, role: 'member' }],
      [
        EXPIRED_TOKENS.invitation,
        { email: 'velho@quorvanta.test', organizationId: 10, role: 'member', expiresAt: 0 },
      ],
    ]);
    db.loginFailures = new Map();
    // The e-mails the service would have sent: {to, kind: 'reset' | 'verify', token}.
    db.outbox = [];
  });

  api.route('POST', '/api/v1/auth/login', (ctx) => {
    const { email, password, remember } = ctx.body ?? {};
    if (typeof email !== 'string' || typeof password !== 'string' || !email || !password) {
      throw api.error(400, 'invalid_request', 'email and password are required');
    }
    const key = email.trim().toLowerCase();
    const failures = ctx.db.loginFailures.get(key) ?? 0;
    if (failures >= LOGIN_ATTEMPTS) throw api.error(429, 'rate_limited', 'too many requests');
    const user = ctx.db.users.find((u) => u.email.toLowerCase() === key);
    if (!user || user.password !== password) {
      ctx.db.loginFailures.set(key, failures + 1);
      throw api.error(401, 'invalid_credentials', 'invalid credentials');
    }
    ctx.db.loginFailures.delete(key);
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
      auth.access.set(access, { userId: entry.userId, device: entry.device });
      auth.refresh.set(refresh, { userId: entry.userId, device: entry.device });
      return {
        access_token: access,
        refresh_token: refresh,
        token_type: 'Bearer',
        expires_in: 900,
      };
    }
    const session = auth.cookies.get(ctx.cookies.qv_session ?? '');
    if (!session) throw api.error(401, 'invalid_refresh_token', 'no session to refresh');
    session.expired = false;
    const access = api.newToken();
    auth.access.set(access, { userId: session.userId, device: session.device });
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
    const membership = ctx.db.memberships?.find(
      (m) => m.user_id === user.id && String(m.organization_id) === orgId,
    );
    return membership ? [...(ctx.db.rolePermissions[membership.role] ?? [])] : [];
  });

  api.route('PATCH', '/api/v1/users/profile', (ctx) => {
    const user = api.requireUser(ctx);
    const body = ctx.body ?? {};
    for (const key of ['first_name', 'last_name', 'phone', 'avatar_url', 'language']) {
      if (key in body) user[key] = body[key];
    }
    return publicUser(user);
  });

  api.route('POST', '/api/v1/auth/register', (ctx) => {
    const { first_name, last_name, email, password, phone } = ctx.body ?? {};
    if (![first_name, last_name, email, password].every((v) => typeof v === 'string' && v.trim())) {
      throw api.error(
        400,
        'invalid_request',
        'first_name, last_name, email and password are required',
      );
    }
    if (password.length < 8) throw api.error(400, 'invalid_request', 'password too short');
    if (ctx.db.users.some((u) => u.email.toLowerCase() === email.trim().toLowerCase())) {
      throw api.error(409, 'user_exists', 'user already exists');
    }
    if (
      phone !== undefined &&
      (typeof phone !== 'string' || !/^\+\d{1,4} [\d() -]+$/.test(phone))
    ) {
      throw api.error(400, 'invalid_request', 'phone must be a calling code and a number');
    }
    const user = {
      id: api.nextId(ctx.db.users),
      email: email.trim(),
      password,
      first_name,
      last_name,
      name: '',
      phone: phone ?? null,
      status: 'pending',
      is_super_admin: false,
      language: 'pt-BR',
      avatar_url: null,
    };
    ctx.db.users.push(user);
    const verify = api.newToken(12);
    ctx.db.verifyTokens.set(verify, user.id);
    ctx.db.outbox.push({ to: user.email, kind: 'verify', token: verify });
    ctx.status = 201;
    return { message: 'verification_sent', id: user.id };
  });

  api.route('POST', '/api/v1/auth/forgot-password', (ctx) => {
    const email = String(ctx.body?.email ?? '')
      .trim()
      .toLowerCase();
    const user = ctx.db.users.find((u) => u.email.toLowerCase() === email);
    if (user) {
      const reset = api.newToken(12);
      ctx.db.resetTokens.set(reset, { userId: user.id, expiresAt: Date.now() + HOUR });
      ctx.db.outbox.push({ to: user.email, kind: 'reset', token: reset });
    }
    return { message: 'if_the_account_exists_an_email_was_sent' };
  });

  api.route('POST', '/api/v1/auth/reset-password', (ctx) => {
    const { token, password } = ctx.body ?? {};
    const entry = ctx.db.resetTokens.get(token);
    if (entry === undefined) throw api.error(400, 'invalid_token', 'reset token is not valid');
    if (entry.expiresAt <= Date.now())
      throw api.error(400, 'invalid_token', 'reset token is not valid');
    if (typeof password !== 'string' || password.length < 8)
      throw api.error(400, 'invalid_request', 'password too short');
    ctx.db.users.find((u) => u.id === entry.userId).password = password;
    ctx.db.loginFailures.delete(
      ctx.db.users.find((u) => u.id === entry.userId).email.toLowerCase(),
    );
    ctx.db.resetTokens.delete(token);
    return { message: 'password_reset' };
  });

  api.route('POST', '/api/v1/auth/verify-email', (ctx) => {
    const userId = ctx.db.verifyTokens.get(ctx.body?.token);
    if (userId === undefined)
      throw api.error(400, 'invalid_token', 'verification token is not valid');
    ctx.db.users.find((u) => u.id === userId).status = 'active';
    ctx.db.verifyTokens.delete(ctx.body.token);
    return { message: 'email_verified' };
  });

  api.route('POST', '/api/v1/auth/resend-verification', () => ({ message: 'verification_sent' }));

  api.route('POST', '/api/v1/invitations/accept', (ctx) => {
    const { token, password } = ctx.body ?? {};
    const invite = ctx.db.invitations.get(token);
    if (!invite || (invite.expiresAt !== undefined && invite.expiresAt <= Date.now())) {
      throw api.error(400, 'invalid_token', 'invitation is not valid');
    }
    if (typeof password !== 'string' || password.length < 8)
      throw api.error(400, 'invalid_request', 'password too short');
    const user = {
      id: api.nextId(ctx.db.users),
      email: invite.email,
      password,
      first_name: '',
      last_name: '',
      name: '',
      status: 'active',
      is_super_admin: false,
      language: 'pt-BR',
      avatar_url: null,
    };
    ctx.db.users.push(user);
    ctx.db.memberships?.push({
      user_id: user.id,
      organization_id: invite.organizationId,
      role: invite.role,
    });
    ctx.db.invitations.delete(token);
    return { message: 'invitation_accepted' };
  });
}
