// Public branding and the platform settings kept per module.
export function register(api) {
  api.seed((db) => {
    db.branding = { name: 'Quorvanta', logo_url: null };
    db.platformSettings = [
      {
        module_name: 'core',
        key: 'system_version',
        value: { version: '2.4.0', environment: 'homolog', show_badge: true },
      },
    ];
    db.organizationSettings = [];
    // The password and API key are kept here but never sent back.
    db.mail = {
      transport: 'smtp',
      resend_available: true,
      smtp: {
        host: 'smtp.quorvanta.test',
        port: 587,
        username: 'mailer',
        password: 'stored-secret',
        from_email: 'no-reply@quorvanta.test',
      },
      resend: { from: '', api_key: '' },
      sent: [],
    };
  });

  const admin = (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'platform administrators only');
    return user;
  };
  const transportInfo = (db) => ({
    transport: db.mail.transport,
    resend_available: db.mail.resend_available,
  });

  api.route(
    'GET',
    '/api/v1/settings/platform/mail-transport',
    (ctx) => (admin(ctx), transportInfo(ctx.db)),
  );
  api.route('PUT', '/api/v1/settings/platform/mail-transport', (ctx) => {
    admin(ctx);
    const transport = ctx.body?.transport;
    if (transport !== 'smtp' && transport !== 'resend')
      throw api.error(400, 'invalid_transport', 'transport must be smtp or resend');
    if (transport === 'resend' && !ctx.db.mail.resend_available)
      throw api.error(409, 'resend_unavailable', 'Resend is not available');
    ctx.db.mail.transport = transport;
    return transportInfo(ctx.db);
  });
  api.route('GET', '/api/v1/settings/platform/smtp', (ctx) => {
    admin(ctx);
    const { host, port, username, from_email } = ctx.db.mail.smtp;
    return { host, port, username, from_email };
  });
  // An absent password keeps the stored one.
  api.route('PUT', '/api/v1/settings/platform/smtp', (ctx) => {
    admin(ctx);
    const b = ctx.body ?? {};
    if (typeof b.host !== 'string' || !Number.isInteger(b.port))
      throw api.error(400, 'invalid_request', 'host and port are required');
    const smtp = ctx.db.mail.smtp;
    Object.assign(smtp, {
      host: b.host,
      port: b.port,
      username: b.username ?? '',
      from_email: b.from_email ?? '',
    });
    if (typeof b.password === 'string' && b.password !== '') smtp.password = b.password;
    return { data: { saved: true } };
  });
  api.route('POST', '/api/v1/settings/platform/smtp/test', (ctx) => {
    admin(ctx);
    const to = String(ctx.body?.to ?? '').trim();
    if (!to.includes('@')) throw api.error(400, 'invalid_recipient', 'Destinatário inválido.');
    ctx.db.mail.sent.push({ to, via: 'smtp' });
    return { data: { sent: true } };
  });
  api.route(
    'GET',
    '/api/v1/settings/platform/resend',
    (ctx) => (admin(ctx), { from: ctx.db.mail.resend.from }),
  );
  api.route('PUT', '/api/v1/settings/platform/resend', (ctx) => {
    admin(ctx);
    const b = ctx.body ?? {};
    ctx.db.mail.resend.from = String(b.from ?? '');
    if (typeof b.api_key === 'string' && b.api_key !== '') ctx.db.mail.resend.api_key = b.api_key;
    return { data: { saved: true } };
  });

  api.route('GET', '/api/v1/platform/branding', (ctx) => ctx.db.branding);

  // Every signed-in user reads the `system` module: the signed-in frame takes its menu from it.
  api.route('GET', '/api/v1/settings/platform', (ctx) => {
    const user = api.requireUser(ctx);
    const module = ctx.query.module;
    if (!user.is_super_admin && module !== 'system')
      throw api.error(403, 'forbidden', 'platform administrators only');
    const limit = Number(ctx.query.limit) || 100;
    const data = ctx.db.platformSettings
      .filter((s) => !module || s.module_name === module)
      .slice(0, limit);
    return { data };
  });

  api.route('POST', '/api/v1/settings/platform', (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'platform administrators only');
    const { key, module_name, value } = ctx.body ?? {};
    if (typeof key !== 'string' || typeof module_name !== 'string')
      throw api.error(400, 'invalid_request', 'key and module_name are required');
    const found = ctx.db.platformSettings.find(
      (s) => s.key === key && s.module_name === module_name,
    );
    if (found) found.value = value;
    else ctx.db.platformSettings.push({ key, module_name, value });
    return { data: { key, module_name, value } };
  });
}
