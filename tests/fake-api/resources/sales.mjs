// Sales documents (sales, quotes and orders), camelCase on the wire. A create with an
// Idempotency-Key already seen answers the document it made; `complete` takes the stock of the
// document's catalog product lines out once. Rows belong to the organization of the request.

const PREFIX = { sales: 'VEN', quotes: 'ORC', orders: 'PED' };
const STATUSES = ['draft', 'pending', 'sent', 'accepted', 'completed', 'cancelled', 'rejected'];

const cents = (v) => Math.round((Number(v) || 0) * 100);
const totalOf = (lines) => lines.reduce((sum, l) => sum + cents(l.totalPrice), 0) / 100;
const nowIso = () => new Date().toISOString();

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

function cleanLine(line) {
  const quantity = Number(line?.quantity);
  if (!line || !String(line.name ?? '').trim() || !Number.isFinite(quantity) || quantity <= 0)
    return null;
  return {
    catalogItemId: Number(line.catalogItemId),
    catalogKind: line.catalogKind === 'service' ? 'service' : 'product',
    name: String(line.name),
    sku: String(line.sku ?? ''),
    unit: String(line.unit ?? 'un'),
    quantity,
    unitPrice: Number(line.unitPrice) || 0,
    discountPercent: Number(line.discountPercent) || 0,
    discountAmount: Number(line.discountAmount) || 0,
    totalPrice: Number(line.totalPrice) || 0,
  };
}

export function register(api) {
  api.seed((db) => {
    const line = (catalogItemId, name, quantity, unitPrice, kind = 'product', sku = '') => ({
      catalogItemId,
      catalogKind: kind,
      name,
      sku,
      unit: kind === 'product' ? 'un' : 'h',
      quantity,
      unitPrice,
      discountPercent: 0,
      discountAmount: 0,
      totalPrice: quantity * unitPrice,
    });
    const doc = (id, kind, number, status, customerId, lines, updatedAt, extra = {}) => ({
      id,
      organization_id: 10,
      kind,
      number,
      status,
      customerId,
      sellerId: 1,
      lines,
      total: totalOf(lines),
      dueDate: undefined,
      notes: '',
      updatedAt,
      ...extra,
    });
    db.sales = [
      doc(
        1,
        'sales',
        'VEN-0001',
        'completed',
        1,
        [line(1, 'Pão francês', 10, 0.9, 'product', 'PAO-001')],
        '2026-12-10T14:00:00.000Z',
      ),
      doc(
        2,
        'sales',
        'VEN-0002',
        'pending',
        2,
        [
          line(2, 'Bolo de cenoura', 2, 32, 'product', 'BOL-002'),
          line(1, 'Pão francês', 5, 0.9, 'product', 'PAO-001'),
        ],
        '2026-12-11T14:00:00.000Z',
      ),
      doc(
        3,
        'sales',
        'VEN-0003',
        'draft',
        null,
        [line(1, 'Pão francês', 20, 0.9, 'product', 'PAO-001')],
        '2026-12-12T14:00:00.000Z',
      ),
      doc(
        4,
        'sales',
        'VEN-0004',
        'cancelled',
        1,
        [line(4, 'Encomenda de festa', 1, 150, 'service')],
        '2026-12-12T15:00:00.000Z',
      ),
      doc(
        5,
        'sales',
        'VEN-0005',
        'pending',
        1,
        [line(2, 'Bolo de cenoura', 9, 32, 'product', 'BOL-002')],
        '2026-12-13T10:00:00.000Z',
      ),
      doc(
        6,
        'quotes',
        'ORC-0001',
        'sent',
        2,
        [line(2, 'Bolo de cenoura', 3, 32, 'product', 'BOL-002')],
        '2026-12-13T12:00:00.000Z',
        { dueDate: '2026-12-30', notes: 'Entrega na loja\n[Pagamento: Forma: PIX]' },
      ),
      doc(
        7,
        'quotes',
        'ORC-0002',
        'draft',
        1,
        [line(4, 'Encomenda de festa', 1, 150, 'service')],
        '2026-12-14T12:00:00.000Z',
      ),
      doc(
        8,
        'quotes',
        'ORC-0003',
        'rejected',
        2,
        [line(1, 'Pão francês', 50, 0.9, 'product', 'PAO-001')],
        '2026-12-14T13:00:00.000Z',
      ),
      doc(
        9,
        'orders',
        'PED-0001',
        'accepted',
        2,
        [line(1, 'Pão francês', 30, 0.9, 'product', 'PAO-001')],
        '2026-12-15T09:00:00.000Z',
      ),
      doc(
        10,
        'orders',
        'PED-0002',
        'pending',
        1,
        [line(2, 'Bolo de cenoura', 1, 32, 'product', 'BOL-002')],
        '2026-12-15T10:00:00.000Z',
      ),
      doc(
        11,
        'orders',
        'PED-0003',
        'completed',
        1,
        [line(4, 'Encomenda de festa', 1, 150, 'service')],
        '2026-12-15T11:00:00.000Z',
      ),
    ];
    db.salesIdempotency = new Map();
  });

  const view = (ctx, row) => {
    const customer = ctx.db.customers?.find(
      (c) => c.id === row.customerId && c.organization_id === row.organization_id,
    );
    const document =
      ctx.db.customerRelated?.identifiers?.find(
        (i) => i.customer_id === row.customerId && i.is_primary,
      )?.value ?? '';
    const seller = ctx.db.users?.find((u) => u.id === row.sellerId);
    const { organization_id, ...rest } = row;
    return {
      ...rest,
      customerName: customer
        ? customer.display_name || customer.trade_name || customer.legal_name
        : '',
      customerDocument: customer ? document : '',
      customerEmail: customer?.email ?? '',
      sellerName: seller ? [seller.first_name, seller.last_name].filter(Boolean).join(' ') : '',
    };
  };

  const one = (ctx) => {
    const { org, user } = orgOf(api, ctx);
    const row = ctx.db.sales.find(
      (s) => s.organization_id === org && String(s.id) === ctx.params.id,
    );
    if (!row) throw api.error(404, 'not_found', 'sale not found');
    return { org, user, row };
  };

  /** Validates a SaleInput into the stored fields. */
  const fromInput = (ctx, org, body) => {
    if (!PREFIX[body?.kind])
      throw api.error(422, 'validation_error', 'kind must be sales, quotes or orders');
    const lines = Array.isArray(body.lines) ? body.lines.map(cleanLine) : [];
    if (!lines.length || lines.includes(null))
      throw api.error(422, 'validation_error', 'every line needs a name and a positive quantity');
    const customerId =
      body.customerId === null || body.customerId === undefined || body.customerId === ''
        ? null
        : Number(body.customerId);
    if (
      customerId !== null &&
      !ctx.db.customers?.some((c) => c.id === customerId && c.organization_id === org)
    ) {
      throw api.error(422, 'customer_not_found', 'customer not found');
    }
    return {
      kind: body.kind,
      customerId,
      sellerId:
        body.sellerId === null || body.sellerId === undefined ? null : Number(body.sellerId),
      lines,
      total: totalOf(lines),
      dueDate: typeof body.dueDate === 'string' && body.dueDate ? body.dueDate : undefined,
      notes: typeof body.notes === 'string' ? body.notes : '',
    };
  };

  api.route('GET', '/api/v1/sales', (ctx) => {
    const { org } = orgOf(api, ctx);
    const q = ctx.query;
    const page = Math.max(1, Number.parseInt(q.page, 10) || 1);
    const limit = Math.min(100, Math.max(1, Number.parseInt(q.limit, 10) || 20));
    const needle = String(q.search ?? '')
      .trim()
      .toLowerCase();
    let rows = ctx.db.sales
      .filter((s) => s.organization_id === org)
      .map((s) => view(ctx, s))
      .filter((s) => (!q.kind || s.kind === q.kind) && (!q.status || s.status === q.status))
      .filter((s) => !q.customer_id || String(s.customerId) === String(q.customer_id))
      .filter(
        (s) =>
          (!q.date_from || s.updatedAt.slice(0, 10) >= q.date_from) &&
          (!q.date_to || s.updatedAt.slice(0, 10) <= q.date_to),
      )
      .filter(
        (s) =>
          !needle ||
          [s.number, s.customerName, ...s.lines.map((l) => l.name)].some((t) =>
            String(t).toLowerCase().includes(needle),
          ),
      );
    const sort = String(q.sort ?? '-updatedAt');
    const key = sort.replace(/^-/, '');
    const dir = sort.startsWith('-') ? -1 : 1;
    rows = rows.sort((a, b) => (a[key] < b[key] ? -dir : a[key] > b[key] ? dir : 0));
    const total = rows.length;
    return {
      data: rows.slice((page - 1) * limit, page * limit),
      pagination: { page, limit, total, totalPages: Math.ceil(total / limit) },
    };
  });

  api.route('GET', '/api/v1/sales/:id', (ctx) => ({ data: view(ctx, one(ctx).row) }));

  api.route('POST', '/api/v1/sales', (ctx) => {
    const { org } = orgOf(api, ctx);
    const key = ctx.headers['idempotency-key'];
    const seen = key ? ctx.db.salesIdempotency.get(`${org}:${key}`) : undefined;
    if (seen !== undefined) {
      const row = ctx.db.sales.find((s) => s.id === seen);
      if (row) return { data: view(ctx, row) };
    }
    const fields = fromInput(ctx, org, ctx.body);
    const count =
      ctx.db.sales.filter((s) => s.organization_id === org && s.kind === fields.kind).length + 1;
    const row = {
      id: api.nextId(ctx.db.sales),
      organization_id: org,
      number: `${PREFIX[fields.kind]}-${String(count).padStart(4, '0')}`,
      status: fields.kind === 'sales' ? 'pending' : 'draft',
      ...fields,
      updatedAt: nowIso(),
    };
    ctx.db.sales.push(row);
    if (key) ctx.db.salesIdempotency.set(`${org}:${key}`, row.id);
    ctx.status = 201;
    return { data: view(ctx, row) };
  });

  api.route('PUT', '/api/v1/sales/:id', (ctx) => {
    const { org, row } = one(ctx);
    if (row.status === 'completed')
      throw api.error(409, 'sale_completed', 'a completed document cannot change');
    Object.assign(row, fromInput(ctx, org, ctx.body), { updatedAt: nowIso() });
    return { data: view(ctx, row) };
  });

  // Status only: completing here takes no stock out.
  api.route('PATCH', '/api/v1/sales/:id/status', (ctx) => {
    const { row } = one(ctx);
    const status = ctx.body?.status;
    if (!STATUSES.includes(status)) throw api.error(422, 'invalid_status', 'unknown status');
    row.status = status;
    row.updatedAt = nowIso();
    return { data: view(ctx, row) };
  });

  api.route('POST', '/api/v1/sales/:id/complete', (ctx) => {
    const { org, row } = one(ctx);
    if (row.stockTaken) {
      row.status = 'completed';
      return { data: view(ctx, row) };
    }
    const products = row.lines.filter((l) => l.catalogKind === 'product' && l.catalogItemId > 0);
    const items = products.map((l) => ({
      line: l,
      item: ctx.db.catalogItems?.find(
        (i) => i.organization_id === org && i.kind === 'product' && i.id === l.catalogItemId,
      ),
    }));
    const short = items.filter(
      ({ line, item }) => !item || (Number(item.stock_quantity) || 0) < line.quantity,
    );
    if (short.length) {
      throw api.error(
        422,
        'insufficient_stock',
        `Estoque insuficiente para ${short.map((s) => s.line.name).join(', ')}.`,
      );
    }
    for (const { line, item } of items) {
      item.stock_quantity = (Number(item.stock_quantity) || 0) - line.quantity;
      item.updated_at = nowIso();
      ctx.db.stockMovements?.push({
        id: api.nextId(ctx.db.stockMovements),
        organization_id: org,
        item_id: item.id,
        movement_type: 'out',
        quantity: line.quantity,
        reason: `Venda ${row.number}`,
        note: `Item: ${line.name}`,
        warehouse_id: null,
        balance_after: item.stock_quantity,
        user_name: '',
        created_at: nowIso(),
      });
    }
    row.stockTaken = true;
    row.status = 'completed';
    row.updatedAt = nowIso();
    return { data: view(ctx, row) };
  });
}
