// Every user's feedback, for the super administrators: filters, the full record with its
// screenshot, answers that reach the sender's inbox, manual records and deletion.
const TYPES = new Set(['improvement', 'bug', 'idea', 'alternative', 'question', 'praise']);
const STATUSES = new Set(['new', 'reviewing', 'planned', 'resolved', 'closed']);
// A 1x1 PNG.
const SCREENSHOT =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==';

export function register(api) {
  api.seed((db) => {
    db.feedbacks.push({
      id: 3,
      user_id: 4,
      type: 'question',
      status: 'reviewing',
      message: 'Como faço para importar meus clientes de outra planilha?',
      screenshot_data: SCREENSHOT,
      page_path: '/u/0/org/0/customers',
      created_at: '2026-03-05T14:20:05.000Z',
      updated_at: '2026-03-05T14:20:05.000Z',
      admin_response: null,
      responded_at: null,
      response_unread: false,
      response_viewed_at: null,
    });
  });

  const admin = (ctx) => {
    const user = api.requireUser(ctx);
    if (!user.is_super_admin) throw api.error(403, 'forbidden', 'platform administrators only');
    return user;
  };
  const view = (db, f, { withScreenshot }) => {
    const user = db.users.find((u) => u.id === f.user_id);
    const membership = db.memberships.find((m) => m.user_id === f.user_id);
    const org = membership && db.organizations.find((o) => o.id === membership.organization_id);
    const { user_id: _omit, screenshot_data: shot, ...rest } = f;
    return {
      ...rest,
      ...(withScreenshot ? { screenshot_data: shot } : {}),
      user_name: user ? `${user.first_name} ${user.last_name}`.trim() : null,
      user_email: user?.email ?? null,
      organization_name: org?.name ?? null,
    };
  };
  const find = (ctx) => {
    const f = ctx.db.feedbacks.find((x) => String(x.id) === ctx.params.id);
    if (!f) throw api.error(404, 'not_found', 'feedback not found');
    return f;
  };

  api.route('GET', '/api/v1/platform/feedbacks', (ctx) => {
    admin(ctx);
    const page = Math.max(1, Number(ctx.query.page) || 1);
    const limit = Math.max(1, Number(ctx.query.limit) || 10);
    const search = String(ctx.query.search ?? '')
      .trim()
      .toLowerCase();
    const { status, type } = ctx.query;
    const all = ctx.db.feedbacks
      .map((f) => view(ctx.db, f, { withScreenshot: false }))
      .filter((f) => (!status || f.status === status) && (!type || f.type === type))
      .filter(
        (f) =>
          !search ||
          [f.user_name, f.user_email, f.organization_name, f.message]
            .join(' ')
            .toLowerCase()
            .includes(search),
      )
      .sort((a, b) => b.created_at.localeCompare(a.created_at));
    return { data: all.slice((page - 1) * limit, page * limit), total: all.length, page };
  });

  api.route('GET', '/api/v1/platform/feedbacks/:id', (ctx) => {
    admin(ctx);
    return { data: view(ctx.db, find(ctx), { withScreenshot: true }) };
  });

  api.route('POST', '/api/v1/platform/feedbacks', (ctx) => {
    const user = admin(ctx);
    const { type, message, page_path: pagePath } = ctx.body ?? {};
    if (!TYPES.has(type)) throw api.error(400, 'invalid_feedback_type', 'unknown feedback type');
    const text = typeof message === 'string' ? message.trim() : '';
    if (text.length < 10) throw api.error(400, 'Mensagem muito curta.', 'message too short');
    const now = new Date().toISOString();
    const record = {
      id: api.nextId(ctx.db.feedbacks),
      user_id: user.id,
      type,
      status: 'new',
      message: text,
      screenshot_data: null,
      page_path: pagePath ?? null,
      created_at: now,
      updated_at: now,
      admin_response: null,
      responded_at: null,
      response_unread: false,
      response_viewed_at: null,
    };
    ctx.db.feedbacks.push(record);
    ctx.status = 201;
    return { data: view(ctx.db, record, { withScreenshot: false }) };
  });

  // A new answer reaches the sender's inbox as unread.
  api.route('PUT', '/api/v1/platform/feedbacks/:id', (ctx) => {
    admin(ctx);
    const f = find(ctx);
    const b = ctx.body ?? {};
    if (b.type !== undefined && !TYPES.has(b.type))
      throw api.error(400, 'invalid_feedback_type', 'unknown feedback type');
    if (b.status !== undefined && !STATUSES.has(b.status))
      throw api.error(400, 'invalid_feedback_status', 'unknown status');
    const now = new Date().toISOString();
    if (typeof b.type === 'string') f.type = b.type;
    if (typeof b.message === 'string') f.message = b.message;
    if (typeof b.status === 'string') f.status = b.status;
    const answer = typeof b.admin_response === 'string' ? b.admin_response : f.admin_response;
    if ((answer || null) !== (f.admin_response || null)) {
      f.admin_response = answer || null;
      f.responded_at = answer ? now : null;
      f.response_unread = Boolean(answer);
      f.response_viewed_at = null;
    }
    f.updated_at = now;
    return { data: view(ctx.db, f, { withScreenshot: false }) };
  });

  api.route('DELETE', '/api/v1/platform/feedbacks/:id', (ctx) => {
    admin(ctx);
    const f = find(ctx);
    ctx.db.feedbacks.splice(ctx.db.feedbacks.indexOf(f), 1);
    return undefined;
  });
}
