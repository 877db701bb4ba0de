// The super administrators' view of every account: list with search, account actions,
// impersonation, deletion and invitations. Anyone else gets 403.
const EXTRA_USERS = [
  ['Bruno', 'Alves'],
  ['Carla', 'Dias'],
  ['Diego', 'Faria'],
  ['Elisa', 'Gomes'],
  ['Fabio', 'Hora'],
  ['Gabi', 'Ilha'],
  ['Hugo', 'Jardim'],
  ['Iris', 'Klein'],
  ['Joana', 'Lopes'],
  ['Kaio', 'Mota'],
  ['Lara', 'Nunes'],
  ['Marcos', 'Orsi'],
  ['Nina', 'Prado'],
  ['Otto', 'Queiroz'],
  ['Pietra', 'Rocha'],
  ['Quim', 'Sales'],
  ['Rita', 'Tavares'],
];

export function register(api) {
  api.seed((db) => {
    // More accounts beside those of the sign-in fake, up to 21 users: three pages.
    EXTRA_USERS.slice(0, Math.max(0, 21 - db.users.length)).forEach(([first, last], i) => {
      db.users.push({
        id: 100 + i,
        email: `${first.toLowerCase()}.${last.toLowerCase()}@quorvanta.test`,
        password: 'Senha#2026',
        first_name: first,
        last_name: last,
        name: '',
        phone: null,
        status: i === 2 ? 'suspended' : i === 5 ? 'pending' : 'active',
        is_super_admin: false,
        language: 'pt-BR',
        avatar_url: i === 0 ? `/api/v1/platform/test-avatar/${100 + i}` : null,
        created_at: `2026-0${1 + (i % 9)}-1${i % 10}T1${i % 10}:30:00Z`,
        email_verified_at: i === 5 ? null : '2026-02-01T12:00:00Z',
      });
    });
    db.platformInvitations = [];
    db.userActions = [];
  });

  const admin = (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'platform administrators only');
    return user;
  };
  const find = (ctx) => {
    const user = ctx.db.users.find((u) => String(u.id) === ctx.params.id);
    if (!user) throw api.error(404, 'not_found', 'user not found');
    return user;
  };
  const row = (u) => ({
    id: u.id,
    first_name: u.first_name,
    last_name: u.last_name,
    email: u.email,
    phone: u.phone ?? null,
    language: u.language,
    status: u.status,
    avatar_url: u.avatar_url,
    created_at: u.created_at ?? '2026-01-01T12:00:00Z',
    email_verified_at:
      u.email_verified_at === undefined ? '2026-01-01T12:00:00Z' : u.email_verified_at,
  });

  // A small PNG behind the session, as avatars the API serves are.
  const png = Buffer.from(
    'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==',
    'base64',
  );
  api.route('GET', '/api/v1/platform/test-avatar/:id', (ctx) => {
    api.requireUser(ctx);
    ctx.responseHeaders['Content-Type'] = 'image/png';
    return png;
  });

  api.route('GET', '/api/v1/users', (ctx) => {
    admin(ctx);
    const page = Math.max(1, Number(ctx.query.page) || 1);
    const limit = Math.max(1, Number(ctx.query.limit) || 10);
    const search = String(ctx.query.search ?? '')
      .trim()
      .toLowerCase();
    const all = ctx.db.users.filter(
      (u) => !search || `${u.first_name} ${u.last_name} ${u.email}`.toLowerCase().includes(search),
    );
    return { data: all.slice((page - 1) * limit, page * limit).map(row), total: all.length, page };
  });

  const record = (kind) => (ctx) => {
    admin(ctx);
    const user = find(ctx);
    ctx.db.userActions.push({ kind, user_id: user.id });
    return { data: { ok: true } };
  };
  api.route('PATCH', '/api/v1/users/:id/approve', (ctx) => {
    admin(ctx);
    const user = find(ctx);
    user.status = 'active';
    return { data: row(user) };
  });
  api.route('PATCH', '/api/v1/users/:id/status', (ctx) => {
    admin(ctx);
    const user = find(ctx);
    const status = ctx.body?.status;
    if (!['active', 'suspended', 'pending'].includes(status))
      throw api.error(400, 'invalid_status', 'invalid status');
    user.status = status;
    return { data: row(user) };
  });
  api.route('POST', '/api/v1/users/:id/revoke-sessions', record('sessions'));
  api.route('POST', '/api/v1/users/:id/password-reset', record('reset'));
  api.route('POST', '/api/v1/users/:id/resend-verification', record('verify'));

  // Opens a session as the user: its cookies for a browser, its tokens for the host.
  api.route('POST', '/api/v1/users/:id/impersonate', (ctx) => {
    admin(ctx);
    const user = find(ctx);
    if (user.status !== 'active')
      throw api.error(409, 'user_not_active', 'only active users can be impersonated');
    return api.issueSession(ctx, user);
  });

  api.route('PATCH', '/api/v1/users/:id', (ctx) => {
    admin(ctx);
    const user = find(ctx);
    const b = ctx.body ?? {};
    if (typeof b.email === 'string' && !b.email.includes('@'))
      throw api.error(400, 'invalid_email', 'E-mail inválido.');
    for (const k of ['first_name', 'last_name', 'email', 'phone']) if (k in b) user[k] = b[k];
    return { data: row(user) };
  });

  api.route('DELETE', '/api/v1/users/:id', (ctx) => {
    admin(ctx);
    const user = find(ctx);
    if (user.status === 'suspended')
      throw api.error(
        409,
        'user_status_conflict',
        'cannot delete a suspended user; change its status first',
      );
    ctx.db.users.splice(ctx.db.users.indexOf(user), 1);
    return undefined;
  });

  api.route('POST', '/api/v1/users/invite', (ctx) => {
    admin(ctx);
    const b = ctx.body ?? {};
    const email = String(b.email ?? '').trim();
    if (!email.includes('@')) throw api.error(400, 'invalid_email', 'Informe um e-mail válido.');
    if (ctx.db.users.some((u) => u.email === email))
      throw api.error(409, 'Este e-mail já está cadastrado.', 'user exists');
    ctx.db.platformInvitations.push({
      email,
      first_name: b.first_name ?? '',
      last_name: b.last_name ?? '',
      organization_id: ctx.organizationId(),
    });
    ctx.status = 201;
    return { data: { invited: true } };
  });
}
