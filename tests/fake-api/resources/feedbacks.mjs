// The signed-in user's feedback to the platform and the administrators' answers.
const TYPES = new Set(['improvement', 'bug', 'idea', 'alternative', 'question', 'praise']);
const MAX_SCREENSHOT = 5_242_880;

export function register(api) {
  api.seed((db) => {
    db.feedbacks = [
      {
        id: 1,
        user_id: 1,
        type: 'bug',
        status: 'resolved',
        message: 'O total da venda não atualiza ao remover um item.',
        screenshot_data: null,
        page_path: '/u/0/org/0/sales',
        created_at: '2026-03-02T12:15:00.000Z',
        updated_at: '2026-03-03T17:40:00.000Z',
        admin_response: 'Corrigimos o cálculo do total. Obrigado pelo relato!',
        responded_at: '2026-03-03T17:40:00.000Z',
        response_unread: true,
        response_viewed_at: null,
      },
      {
        id: 2,
        user_id: 1,
        type: 'idea',
        status: 'new',
        message: 'Seria ótimo exportar o catálogo direto para planilha.',
        screenshot_data: null,
        page_path: '/u/0/org/0/products',
        created_at: '2026-03-04T11:00:00.000Z',
        updated_at: '2026-03-04T11:00:00.000Z',
        admin_response: null,
        responded_at: null,
        response_unread: false,
        response_viewed_at: null,
      },
    ];
  });

  api.route('POST', '/api/v1/feedbacks', (ctx) => {
    const user = api.requireUser(ctx);
    const { type, message, screenshot_data: screenshot, page_path: pagePath } = ctx.body ?? {};
    if (!TYPES.has(type)) throw api.error(400, 'invalid_feedback_type', 'unknown feedback type');
    const text = typeof message === 'string' ? message.trim() : '';
    if (text.length < 10) throw api.error(400, 'feedback_message_too_short', 'message too short');
    if (screenshot !== undefined) {
      if (typeof screenshot !== 'string' || !screenshot.startsWith('data:image/png;base64,')) {
        throw api.error(400, 'invalid_screenshot', 'screenshot must be a PNG data URL');
      }
      if (screenshot.length > MAX_SCREENSHOT)
        throw api.error(413, 'screenshot_too_large', 'screenshot too large');
    }
    const now = new Date().toISOString();
    const record = {
      id: api.nextId(ctx.db.feedbacks),
      user_id: user.id,
      type,
      status: 'new',
      message: text,
      screenshot_data: screenshot ?? null,
      page_path: typeof pagePath === 'string' ? pagePath : null,
      created_at: now,
      updated_at: now,
      admin_response: null,
      responded_at: null,
      response_unread: false,
      response_viewed_at: null,
    };
    ctx.db.feedbacks.push(record);
    ctx.status = 201;
    return { data: record };
  });

  api.route('GET', '/api/v1/feedbacks/mine', (ctx) => {
    const user = api.requireUser(ctx);
    const limit = Math.min(Number(ctx.query.limit) || 50, 100);
    const data = ctx.db.feedbacks
      .filter((f) => f.user_id === user.id)
      .sort((a, b) => b.created_at.localeCompare(a.created_at) || b.id - a.id)
      .slice(0, limit)
      .map(({ screenshot_data, user_id, ...rest }) => rest);
    return { data };
  });

  api.route('PATCH', '/api/v1/feedbacks/:id/response-viewed', (ctx) => {
    const user = api.requireUser(ctx);
    const found = ctx.db.feedbacks.find(
      (f) => String(f.id) === ctx.params.id && f.user_id === user.id,
    );
    if (!found) throw api.error(404, 'feedback_not_found', 'feedback not found');
    found.response_unread = false;
    found.response_viewed_at = new Date().toISOString();
    return { data: found };
  });
}
