// Catalog: products and services with their filters, categories, units, custom
// fields and values, stock movements, item suppliers, warehouses, inventory
// counts, audit and CSV transfer. Rows belong to the organization of the request.

const KINDS = { products: 'product', services: 'service' };
const TRANSFER_COLUMNS = [
  { key: 'name', label: 'Nome' },
  { key: 'sku', label: 'SKU' },
  { key: 'barcode', label: 'Código de barras' },
  { key: 'unit', label: 'Unidade' },
  { key: 'cost_price', label: 'Custo' },
  { key: 'sale_price', label: 'Preço de venda' },
  { key: 'stock_quantity', label: 'Estoque' },
];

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

function pageArgs(query) {
  return {
    page: Math.max(1, Number.parseInt(query.page, 10) || 1),
    limit: Math.min(100, Math.max(1, Number.parseInt(query.limit, 10) || 20)),
  };
}

function sortRows(rows, sort) {
  const key = String(sort ?? '').replace(/^-/, '');
  if (!key) return rows;
  const dir = String(sort).startsWith('-') ? -1 : 1;
  return [...rows].sort((a, b) =>
    (a[key] ?? '') < (b[key] ?? '') ? -dir : (a[key] ?? '') > (b[key] ?? '') ? dir : 0,
  );
}

const nowIso = () => new Date().toISOString();
const strip = ({ organization_id, kind, item_id, ...rest }) => rest;
const csvCell = (v) => {
  const text = v === null || v === undefined ? '' : String(v);
  return /[";\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
};

function parseCsv(text) {
  const lines = String(text)
    .replace(/^\uFEFF/, '')
    .split(/\r?\n/)
    .filter((l) => l.trim());
  const sep = (lines[0] ?? '').includes(';') ? ';' : ',';
  const headers = (lines[0] ?? '').split(sep).map((h) => h.trim());
  const rows = lines
    .slice(1)
    .map((l) =>
      Object.fromEntries(l.split(sep).map((v, i) => [headers[i] ?? `col${i}`, v.trim()])),
    );
  return { headers, rows };
}

function filterItems(rows, q) {
  const needle = String(q.search ?? '')
    .trim()
    .toLowerCase();
  return rows.filter((r) => {
    if (
      needle &&
      ![r.name, r.sku, r.barcode].some((t) =>
        String(t ?? '')
          .toLowerCase()
          .includes(needle),
      )
    )
      return false;
    if (q.category_id && String(r.category_id) !== String(q.category_id)) return false;
    if (q.status === 'archived') {
      if (!r.is_archived) return false;
    } else {
      if (r.is_archived) return false;
      if (q.status === 'active' && !r.is_active) return false;
      if (q.status === 'inactive' && r.is_active) return false;
    }
    if (q.low_stock === 'true' && !(Number(r.stock_quantity) <= Number(r.minimum_stock)))
      return false;
    return true;
  });
}

export function register(api) {
  api.seed((db) => {
    const at = '2026-11-10T12:00:00.000Z';
    const item = (id, kind, name, extra = {}) => ({
      id,
      organization_id: 10,
      kind,
      name,
      description: '',
      sku: '',
      barcode: '',
      unit: kind === 'product' ? 'un' : 'h',
      category_id: null,
      supplier_id: null,
      cost_price: 0,
      sale_price: 0,
      stock_quantity: 0,
      minimum_stock: 0,
      duration_minutes: null,
      max_discount_percent: 0,
      min_price: 0,
      is_active: true,
      is_archived: false,
      created_at: at,
      updated_at: at,
      ...extra,
    });
    db.catalogItems = [
      item(1, 'product', 'Pão francês', {
        sku: 'PAO-001',
        category_id: 1,
        cost_price: 0.4,
        sale_price: 0.9,
        stock_quantity: 120,
        minimum_stock: 50,
      }),
      item(2, 'product', 'Bolo de cenoura', {
        sku: 'BOL-002',
        category_id: 2,
        cost_price: 12,
        sale_price: 32,
        stock_quantity: 3,
        minimum_stock: 5,
      }),
      item(3, 'product', 'Café torrado 500 g', {
        sku: 'CAF-003',
        cost_price: 18,
        sale_price: 29.9,
        stock_quantity: 0,
        minimum_stock: 10,
        is_active: false,
      }),
      item(4, 'service', 'Encomenda de festa', { duration_minutes: 90, sale_price: 150 }),
      item(5, 'product', 'Torta antiga', { is_archived: true, is_active: false }),
    ];
    // A wholesale catalog longer than one page of 100.
    for (let n = 1; n <= 130; n++) {
      const code = String(n).padStart(3, '0');
      db.catalogItems.push({
        ...item(100 + n, 'product', `Atacado item ${code}`, {
          sku: `ATC-${code}`,
          stock_quantity: n % 10,
          minimum_stock: 3,
        }),
        organization_id: 11,
      });
    }
    db.catalogCategories = [
      {
        id: 1,
        organization_id: 10,
        name: 'Pães',
        description: '',
        color: '#d97706',
        is_active: true,
      },
      {
        id: 2,
        organization_id: 10,
        name: 'Confeitaria',
        description: '',
        color: '#e11d48',
        is_active: true,
      },
    ];
    db.catalogUnits = [
      { id: 1, code: 'un', name: 'Unidade', symbol: 'un', is_active: true },
      { id: 2, code: 'kg', name: 'Quilograma', symbol: 'kg', is_active: true },
      { id: 3, code: 'h', name: 'Hora', symbol: 'h', is_active: true },
    ];
    db.catalogCustomFields = [
      {
        id: 1,
        organization_id: 10,
        code: 'validade',
        name: 'Validade (dias)',
        description: '',
        field_type: 'NUMBER',
        is_required: false,
        is_active: true,
        sort_order: 0,
        configuration: {},
        applies_to: 'product',
      },
    ];
    db.catalogCustomValues = [];
    db.stockMovements = [
      {
        id: 1,
        organization_id: 10,
        item_id: 1,
        movement_type: 'in',
        quantity: 120,
        reason: 'Produção',
        note: '',
        warehouse_id: 1,
        balance_after: 120,
        user_name: 'Ana Souza',
        created_at: at,
      },
    ];
    db.itemSuppliers = [];
    db.warehouses = [
      {
        id: 1,
        organization_id: 10,
        name: 'Loja',
        code: 'LOJA',
        description: '',
        is_default: true,
        is_active: true,
      },
    ];
    db.inventoryCounts = [];
    db.catalogAudit = [
      {
        id: 1,
        organization_id: 10,
        item_id: 1,
        action: 'create',
        description: 'Item criado',
        user_name: 'Ana Souza',
        created_at: at,
      },
    ];
  });

  const userName = (user) =>
    [user.first_name, user.last_name].filter(Boolean).join(' ') || user.email;
  const audit = (ctx, org, user, itemId, action, description) =>
    ctx.db.catalogAudit.push({
      id: api.nextId(ctx.db.catalogAudit),
      organization_id: org,
      item_id: itemId,
      action,
      description,
      user_name: userName(user),
      created_at: nowIso(),
    });

  const findIn = (rows, org, id, what = 'record') => {
    const row = rows.find((r) => r.organization_id === org && String(r.id) === String(id));
    if (!row) throw api.error(404, 'not_found', `${what} not found`);
    return row;
  };

  /** POST to create, PUT /:id to update, DELETE /:id to remove, for an organization collection. */
  const crud = (base, key, { list = true, remove = true, required = 'name' } = {}) => {
    if (list)
      api.route('GET', base, (ctx) => ({
        data: ctx.db[key].filter((r) => r.organization_id === orgOf(api, ctx).org).map(strip),
      }));
    api.route('POST', base, (ctx) => {
      const { org } = orgOf(api, ctx);
      if (required && !String(ctx.body?.[required] ?? '').trim())
        throw api.error(422, 'validation_error', `${required} is required`);
      const row = {
        is_active: true,
        ...ctx.body,
        id: api.nextId(ctx.db[key]),
        organization_id: org,
      };
      ctx.db[key].push(row);
      ctx.status = 201;
      return { data: strip(row) };
    });
    api.route('PUT', `${base}/:rid`, (ctx) => {
      const { org } = orgOf(api, ctx);
      const row = findIn(ctx.db[key], org, ctx.params.rid);
      Object.assign(row, ctx.body, { id: row.id, organization_id: org });
      return { data: strip(row) };
    });
    if (remove) {
      api.route('DELETE', `${base}/:rid`, (ctx) => {
        const { org } = orgOf(api, ctx);
        const row = findIn(ctx.db[key], org, ctx.params.rid);
        ctx.db[key].splice(ctx.db[key].indexOf(row), 1);
        return undefined;
      });
    }
  };

  crud('/api/v1/catalog/categories', 'catalogCategories');
  crud('/api/v1/catalog/custom-fields', 'catalogCustomFields');
  api.route(
    'GET',
    '/api/v1/catalog/units',
    (ctx) => (orgOf(api, ctx), { data: ctx.db.catalogUnits }),
  );

  api.route('GET', '/api/v1/inventory/warehouses', (ctx) => ({
    data: ctx.db.warehouses.filter((r) => r.organization_id === orgOf(api, ctx).org).map(strip),
  }));
  crud('/api/v1/inventory/warehouses', 'warehouses', { list: false, remove: false });

  const countView = (ctx, c, withItems) => {
    const { organization_id, ...rest } = c;
    const wh = ctx.db.warehouses.find((w) => w.id === c.warehouse_id);
    const counted = c.items.filter((i) => i.counted_quantity !== null).length;
    const view = {
      ...rest,
      warehouse_name: wh?.name ?? '',
      total_items: c.items.length,
      counted_items: counted,
    };
    if (!withItems) delete view.items;
    return view;
  };
  api.route('GET', '/api/v1/inventory/counts', (ctx) => {
    const { org } = orgOf(api, ctx);
    return {
      data: ctx.db.inventoryCounts
        .filter((c) => c.organization_id === org)
        .map((c) => countView(ctx, c, false)),
    };
  });
  api.route('POST', '/api/v1/inventory/counts', (ctx) => {
    const { org } = orgOf(api, ctx);
    const warehouse = findIn(ctx.db.warehouses, org, ctx.body?.warehouse_id, 'warehouse');
    const items = ctx.db.catalogItems
      .filter((i) => i.organization_id === org && i.kind === 'product' && !i.is_archived)
      .map((i) => ({
        catalog_item_id: i.id,
        item_name: i.name,
        sku: i.sku,
        unit: i.unit,
        expected_quantity: i.stock_quantity,
        counted_quantity: null,
        difference: 0,
      }));
    const row = {
      id: api.nextId(ctx.db.inventoryCounts),
      organization_id: org,
      name: String(ctx.body?.name ?? '').trim() || `Contagem ${warehouse.name}`,
      warehouse_id: warehouse.id,
      status: 'draft',
      created_at: nowIso(),
      items,
    };
    ctx.db.inventoryCounts.push(row);
    ctx.status = 201;
    return { data: countView(ctx, row, true) };
  });
  api.route('GET', '/api/v1/inventory/counts/:rid', (ctx) => {
    const { org } = orgOf(api, ctx);
    return {
      data: countView(ctx, findIn(ctx.db.inventoryCounts, org, ctx.params.rid, 'count'), true),
    };
  });
  api.route('PUT', '/api/v1/inventory/counts/:rid/items', (ctx) => {
    const { org } = orgOf(api, ctx);
    const count = findIn(ctx.db.inventoryCounts, org, ctx.params.rid, 'count');
    if (count.status === 'completed')
      throw api.error(409, 'count_completed', 'count already completed');
    if (!Array.isArray(ctx.body?.items))
      throw api.error(422, 'validation_error', 'items must be a list');
    for (const change of ctx.body.items) {
      const line = count.items.find(
        (i) => String(i.catalog_item_id) === String(change.catalog_item_id),
      );
      if (!line) continue;
      line.counted_quantity =
        change.counted_quantity === null || change.counted_quantity === undefined
          ? null
          : Number(change.counted_quantity);
      line.difference =
        line.counted_quantity === null ? 0 : line.counted_quantity - line.expected_quantity;
    }
    return { data: countView(ctx, count, true) };
  });
  api.route('POST', '/api/v1/inventory/counts/:rid/complete', (ctx) => {
    const { org, user } = orgOf(api, ctx);
    const count = findIn(ctx.db.inventoryCounts, org, ctx.params.rid, 'count');
    if (count.status === 'completed')
      throw api.error(409, 'count_completed', 'count already completed');
    for (const line of count.items) {
      if (line.counted_quantity === null) continue;
      const item = ctx.db.catalogItems.find((i) => i.id === line.catalog_item_id);
      if (!item || line.difference === 0) continue;
      item.stock_quantity = line.counted_quantity;
      ctx.db.stockMovements.push({
        id: api.nextId(ctx.db.stockMovements),
        organization_id: org,
        item_id: item.id,
        movement_type: 'adjustment',
        quantity: line.difference,
        reason: 'Inventário',
        note: count.name,
        warehouse_id: count.warehouse_id,
        balance_after: item.stock_quantity,
        user_name: userName(user),
        created_at: nowIso(),
      });
    }
    count.status = 'completed';
    return { data: countView(ctx, count, true) };
  });

  // Stock and suppliers of a product.
  const product = (ctx) => {
    const { org, user } = orgOf(api, ctx);
    const row = ctx.db.catalogItems.find(
      (i) => i.organization_id === org && i.kind === 'product' && String(i.id) === ctx.params.id,
    );
    if (!row) throw api.error(404, 'item_not_found', 'item not found');
    return { org, user, row };
  };
  api.route('GET', '/api/v1/products/:id/stock-movements', (ctx) => {
    const { row } = product(ctx);
    return {
      data: sortRows(
        ctx.db.stockMovements.filter((m) => m.item_id === row.id),
        '-id',
      ).map(strip),
    };
  });
  api.route('POST', '/api/v1/products/:id/stock-movements', (ctx) => {
    const { org, user, row } = product(ctx);
    const {
      movement_type: type,
      quantity,
      reason = '',
      note = '',
      warehouse_id = null,
    } = ctx.body ?? {};
    const qty = Number(quantity);
    if (
      !['in', 'out', 'adjustment'].includes(type) ||
      !Number.isFinite(qty) ||
      qty === 0 ||
      (type !== 'adjustment' && qty < 0)
    ) {
      throw api.error(
        422,
        'invalid_movement',
        'movement_type and a positive quantity are required',
      );
    }
    const current = Number(row.stock_quantity) || 0;
    // An adjustment is signed: a negative quantity reduces the balance.
    const next = type === 'in' ? current + qty : type === 'out' ? current - qty : current + qty;
    if (next < 0) throw api.error(422, 'insufficient_stock', 'not enough stock');
    row.stock_quantity = next;
    row.updated_at = nowIso();
    const movement = {
      id: api.nextId(ctx.db.stockMovements),
      organization_id: org,
      item_id: row.id,
      movement_type: type,
      quantity: qty,
      reason,
      note,
      warehouse_id,
      balance_after: next,
      user_name: userName(user),
      created_at: nowIso(),
    };
    ctx.db.stockMovements.push(movement);
    audit(ctx, org, user, row.id, 'stock', `Movimento de estoque (${type})`);
    ctx.status = 201;
    return { data: strip(movement) };
  });

  const linkView = (ctx, link) => {
    const s = ctx.db.suppliers?.find((x) => x.id === link.supplier_id);
    return { ...strip(link), trade_name: s?.trade_name ?? '', legal_name: s?.legal_name ?? '' };
  };
  api.route('GET', '/api/v1/products/:id/suppliers', (ctx) => {
    const { row } = product(ctx);
    return {
      data: ctx.db.itemSuppliers.filter((l) => l.item_id === row.id).map((l) => linkView(ctx, l)),
    };
  });
  api.route('POST', '/api/v1/products/:id/suppliers', (ctx) => {
    const { org, row } = product(ctx);
    if (!ctx.body?.supplier_id) throw api.error(422, 'validation_error', 'supplier_id is required');
    const link = {
      supplier_sku: '',
      cost_price: 0,
      lead_time_days: 0,
      is_primary: false,
      ...ctx.body,
      id: api.nextId(ctx.db.itemSuppliers),
      organization_id: org,
      item_id: row.id,
    };
    ctx.db.itemSuppliers.push(link);
    ctx.status = 201;
    return { data: linkView(ctx, link) };
  });
  api.route('PUT', '/api/v1/products/:id/suppliers/:linkId', (ctx) => {
    const { row } = product(ctx);
    const link = ctx.db.itemSuppliers.find(
      (l) => l.item_id === row.id && String(l.id) === ctx.params.linkId,
    );
    if (!link) throw api.error(404, 'not_found', 'link not found');
    Object.assign(link, ctx.body, {
      id: link.id,
      item_id: row.id,
      organization_id: link.organization_id,
    });
    return { data: linkView(ctx, link) };
  });
  api.route('DELETE', '/api/v1/products/:id/suppliers/:linkId', (ctx) => {
    const { row } = product(ctx);
    const i = ctx.db.itemSuppliers.findIndex(
      (l) => l.item_id === row.id && String(l.id) === ctx.params.linkId,
    );
    if (i < 0) throw api.error(404, 'not_found', 'link not found');
    ctx.db.itemSuppliers.splice(i, 1);
    return undefined;
  });

  for (const [segment, kind] of Object.entries(KINDS)) {
    const base = `/api/v1/${segment}`;
    const ofKind = (ctx, org) =>
      ctx.db.catalogItems.filter((i) => i.organization_id === org && i.kind === kind);
    // SKU and barcode are unique among an organization's items of every kind.
    const uniqueCodes = (ctx, org, body, selfId) => {
      const others = ctx.db.catalogItems.filter(
        (i) => i.organization_id === org && i.id !== selfId,
      );
      for (const [key, code] of [
        ['sku', 'catalog_item_sku_already_exists'],
        ['barcode', 'catalog_item_barcode_already_exists'],
      ]) {
        const value = String(body?.[key] ?? '').trim();
        if (value && others.some((i) => String(i[key] ?? '').trim() === value)) {
          throw api.error(409, code, `${key} already in use`);
        }
      }
    };
    const one = (ctx) => {
      const { org, user } = orgOf(api, ctx);
      const row = ofKind(ctx, org).find((i) => String(i.id) === ctx.params.id);
      if (!row) throw api.error(404, 'item_not_found', 'item not found');
      return { org, user, row };
    };

    api.route(
      'GET',
      `${base}/transfer/columns`,
      (ctx) => (orgOf(api, ctx), { data: TRANSFER_COLUMNS }),
    );
    api.route('GET', `${base}/transfer/template`, (ctx) => {
      orgOf(api, ctx);
      ctx.responseHeaders['Content-Type'] = 'text/csv; charset=utf-8';
      ctx.responseHeaders['Content-Disposition'] = `attachment; filename="modelo-${segment}.csv"`;
      return Buffer.from(`\uFEFF${TRANSFER_COLUMNS.map((c) => c.key).join(';')}\r\n`, 'utf8');
    });
    const csvOf = (ctx) => {
      const file = ctx.body?.files?.find((f) => f.field === 'file');
      if (!file) throw api.error(422, 'file_required', 'a file is required');
      return parseCsv(file.data.toString('utf8'));
    };
    const rowErrors = (rows) =>
      rows.flatMap((r, i) =>
        String(r.name ?? '').trim() ? [] : [{ row: i + 2, message: 'name is required' }],
      );
    api.route('POST', `${base}/transfer/preview`, (ctx) => {
      orgOf(api, ctx);
      const { headers, rows } = csvOf(ctx);
      return {
        headers,
        preview: rows.slice(0, 5),
        total_rows: rows.length,
        errors: rowErrors(rows),
      };
    });
    api.route('POST', `${base}/transfer/import`, (ctx) => {
      const { org } = orgOf(api, ctx);
      const { rows } = csvOf(ctx);
      const strategy = ctx.body.fields?.duplicate_strategy === 'update' ? 'update' : 'skip';
      const result = { created: 0, updated: 0, skipped: 0, errors: rowErrors(rows) };
      for (const r of rows) {
        if (!String(r.name ?? '').trim()) continue;
        const values = {};
        for (const c of TRANSFER_COLUMNS)
          if (r[c.key] !== undefined && r[c.key] !== '')
            values[c.key] = /price|quantity/.test(c.key)
              ? Number(r[c.key].replace(',', '.'))
              : r[c.key];
        const existing = r.sku && ofKind(ctx, org).find((i) => i.sku === r.sku);
        if (existing && strategy === 'skip') result.skipped++;
        else if (existing)
          (Object.assign(existing, values, { updated_at: nowIso() }), result.updated++);
        else {
          ctx.db.catalogItems.push({
            is_active: true,
            is_archived: false,
            stock_quantity: 0,
            minimum_stock: 0,
            ...values,
            id: api.nextId(ctx.db.catalogItems),
            organization_id: org,
            kind,
            created_at: nowIso(),
            updated_at: nowIso(),
          });
          result.created++;
        }
      }
      return { data: result };
    });
    api.route('GET', `${base}/transfer/export`, (ctx) => {
      const { org } = orgOf(api, ctx);
      const keys = String(ctx.query.columns ?? '')
        .split(',')
        .filter((k) => TRANSFER_COLUMNS.some((c) => c.key === k));
      const columns = keys.length ? keys : TRANSFER_COLUMNS.map((c) => c.key);
      const rows = filterItems(ofKind(ctx, org), ctx.query);
      ctx.responseHeaders['Content-Type'] = 'text/csv; charset=utf-8';
      ctx.responseHeaders['Content-Disposition'] = `attachment; filename="${segment}.csv"`;
      const lines = [
        columns.join(';'),
        ...rows.map((r) => columns.map((k) => csvCell(r[k])).join(';')),
      ];
      return Buffer.from(`\uFEFF${lines.join('\r\n')}\r\n`, 'utf8');
    });

    api.route('GET', base, (ctx) => {
      const { org } = orgOf(api, ctx);
      const rows = sortRows(filterItems(ofKind(ctx, org), ctx.query), ctx.query.sort);
      const { page, limit } = pageArgs(ctx.query);
      return {
        data: rows.slice((page - 1) * limit, page * limit).map(strip),
        pagination: {
          total: rows.length,
          total_pages: Math.max(1, Math.ceil(rows.length / limit)),
        },
      };
    });
    api.route('POST', base, (ctx) => {
      const { org, user } = orgOf(api, ctx);
      if (!String(ctx.body?.name ?? '').trim())
        throw api.error(422, 'name_required', 'name is required');
      uniqueCodes(ctx, org, ctx.body, null);
      const at = nowIso();
      const row = {
        is_active: true,
        is_archived: false,
        stock_quantity: 0,
        minimum_stock: 0,
        ...ctx.body,
        id: api.nextId(ctx.db.catalogItems),
        organization_id: org,
        kind,
        created_at: at,
        updated_at: at,
      };
      ctx.db.catalogItems.push(row);
      audit(ctx, org, user, row.id, 'create', 'Item criado');
      ctx.status = 201;
      return { data: strip(row) };
    });
    api.route('PATCH', `${base}/bulk`, (ctx) => {
      const { org } = orgOf(api, ctx);
      const ids = Array.isArray(ctx.body?.ids) ? ctx.body.ids.map(String) : [];
      const change = {
        activate: { is_active: true },
        inactivate: { is_active: false },
        archive: { is_archived: true },
        restore: { is_archived: false },
      }[ctx.body?.action];
      if (!change) throw api.error(422, 'invalid_action', 'unknown bulk action');
      const rows = ofKind(ctx, org).filter((i) => ids.includes(String(i.id)));
      rows.forEach((r) => Object.assign(r, change, { updated_at: nowIso() }));
      return { data: { affected: rows.length } };
    });
    api.route('GET', `${base}/:id`, (ctx) => ({ data: strip(one(ctx).row) }));
    api.route('PUT', `${base}/:id`, (ctx) => {
      const { org, user, row } = one(ctx);
      const { id, organization_id, kind: _k, created_at, ...changes } = ctx.body ?? {};
      if (changes.name !== undefined && !String(changes.name).trim())
        throw api.error(422, 'name_required', 'name is required');
      uniqueCodes(ctx, org, changes, row.id);
      Object.assign(row, changes, { updated_at: nowIso() });
      audit(ctx, org, user, row.id, 'update', 'Item atualizado');
      return { data: strip(row) };
    });
    api.route('DELETE', `${base}/:id`, (ctx) => {
      const { row } = one(ctx);
      ctx.db.catalogItems.splice(ctx.db.catalogItems.indexOf(row), 1);
      return undefined;
    });
    api.route('PATCH', `${base}/:id/archive`, (ctx) => {
      const { org, user, row } = one(ctx);
      row.is_archived = ctx.body?.archived !== false;
      row.updated_at = nowIso();
      audit(
        ctx,
        org,
        user,
        row.id,
        row.is_archived ? 'archive' : 'restore',
        row.is_archived ? 'Item arquivado' : 'Item restaurado',
      );
      return { data: strip(row) };
    });
    api.route('GET', `${base}/:id/custom-fields`, (ctx) => {
      const { row } = one(ctx);
      return { data: ctx.db.catalogCustomValues.filter((v) => v.item_id === row.id).map(strip) };
    });
    api.route('PUT', `${base}/:id/custom-fields`, (ctx) => {
      const { row } = one(ctx);
      if (!Array.isArray(ctx.body?.values))
        throw api.error(422, 'validation_error', 'values must be a list');
      ctx.db.catalogCustomValues = ctx.db.catalogCustomValues.filter((v) => v.item_id !== row.id);
      for (const v of ctx.body.values)
        ctx.db.catalogCustomValues.push({
          item_id: row.id,
          custom_field_id: v.custom_field_id,
          value: v.value,
        });
      return { data: ctx.body.values };
    });
    api.route('GET', `${base}/:id/audit`, (ctx) => {
      const { row } = one(ctx);
      return {
        data: sortRows(
          ctx.db.catalogAudit.filter((a) => a.item_id === row.id),
          '-id',
        ).map(strip),
      };
    });
  }
}
