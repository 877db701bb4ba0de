// Suppliers: the list with its filters, records, archive and bulk actions,
// contacts, addresses and bank accounts, custom fields and values, and CSV
// transfer. Rows belong to the organization of the request.

const RELATED = {
  contacts: 'supplierContacts',
  addresses: 'supplierAddresses',
  'bank-accounts': 'supplierBankAccounts',
};
const INPUT_KEYS = [
  'legal_name',
  'trade_name',
  'tax_id',
  'email',
  'phone',
  'website',
  'payment_terms_days',
  'status',
  'notes',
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
  return Number(orgId);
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
const strip = ({ organization_id, supplier_id, ...rest }) => rest;
const pick = (body) =>
  Object.fromEntries(INPUT_KEYS.filter((k) => body?.[k] !== undefined).map((k) => [k, body[k]]));
const csvCell = (v) => {
  const text = v === null || v === undefined ? '' : String(v);
  return /[";\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
};

export function register(api) {
  api.seed((db) => {
    const at = '2026-11-08T09:00:00.000Z';
    const supplier = (id, legal_name, trade_name, extra = {}) => ({
      id,
      organization_id: 10,
      legal_name,
      trade_name,
      tax_id: '',
      email: '',
      phone: '',
      website: '',
      payment_terms_days: 30,
      status: 'active',
      notes: '',
      is_archived: false,
      created_at: at,
      updated_at: at,
      ...extra,
    });
    db.suppliers = [
      supplier(1, 'Moinho Paulista Ltda', 'Moinho Paulista', {
        tax_id: '11.222.333/0001-81',
        email: 'vendas@moinho.example',
      }),
      supplier(2, 'Laticínios Serra Azul S.A.', 'Serra Azul', { payment_terms_days: 14 }),
      supplier(3, 'Embalagens Rápidas ME', 'Embala Já', { status: 'inactive' }),
    ];
    db.supplierContacts = [
      {
        id: 1,
        supplier_id: 1,
        name: 'Rita Campos',
        email: 'rita@moinho.example',
        phone: '+55 11 4000-1000',
        role: 'Comercial',
        is_primary: true,
      },
    ];
    db.supplierAddresses = [
      {
        id: 1,
        supplier_id: 1,
        label: 'Fábrica',
        postal_code: '13010-000',
        state_code: 'SP',
        city: 'Campinas',
        district: 'Centro',
        street: 'Rua do Trigo',
        number: '50',
        complement: '',
        country_code: 'BR',
        is_primary: true,
      },
    ];
    db.supplierBankAccounts = [];
    db.supplierCustomFields = [];
    db.supplierCustomValues = [];
  });

  const one = (ctx) => {
    const org = orgOf(api, ctx);
    const row = ctx.db.suppliers.find(
      (s) => s.organization_id === org && String(s.id) === ctx.params.id,
    );
    if (!row) throw api.error(404, 'supplier_not_found', 'supplier not found');
    return row;
  };
  const requireName = (body) => {
    if (!String(body?.legal_name ?? '').trim() && !String(body?.trade_name ?? '').trim()) {
      throw api.error(422, 'name_required', 'legal_name or trade_name is required');
    }
  };

  // Transfer and custom fields, before /suppliers/:id so their paths win.
  const HEAD = [
    'legal_name',
    'trade_name',
    'tax_id',
    'email',
    'phone',
    'payment_terms_days',
    'status',
  ];
  const csv = (ctx, rows) => {
    ctx.responseHeaders['Content-Type'] = 'text/csv; charset=utf-8';
    return Buffer.from(
      `\uFEFF${[HEAD.join(';'), ...rows.map((r) => HEAD.map((k) => csvCell(r[k])).join(';'))].join('\r\n')}\r\n`,
      'utf8',
    );
  };
  const uploadedRows = (ctx) => {
    const file = ctx.body?.files?.find((f) => f.field === 'file');
    if (!file) throw api.error(422, 'file_required', 'a file is required');
    const lines = file.data
      .toString('utf8')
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
    const errors = rows.flatMap((r, i) =>
      r.legal_name || r.trade_name
        ? []
        : [{ row: i + 2, message: 'legal_name or trade_name is required' }],
    );
    return { headers, rows, errors };
  };
  api.route('GET', '/api/v1/suppliers/transfer/template', (ctx) => (orgOf(api, ctx), csv(ctx, [])));
  api.route('GET', '/api/v1/suppliers/transfer/export', (ctx) => {
    const org = orgOf(api, ctx);
    ctx.responseHeaders['Content-Disposition'] = 'attachment; filename="fornecedores.csv"';
    return csv(
      ctx,
      ctx.db.suppliers.filter((s) => s.organization_id === org && !s.is_archived),
    );
  });
  api.route('POST', '/api/v1/suppliers/transfer/preview', (ctx) => {
    orgOf(api, ctx);
    const { headers, rows, errors } = uploadedRows(ctx);
    return { headers, preview: rows.slice(0, 5), total_rows: rows.length, errors };
  });
  api.route('POST', '/api/v1/suppliers/transfer/import', (ctx) => {
    const org = orgOf(api, ctx);
    const { rows, errors } = uploadedRows(ctx);
    const update = ctx.body.fields?.duplicate_strategy === 'update';
    const result = { created: 0, updated: 0, skipped: 0, errors };
    for (const r of rows) {
      if (!r.legal_name && !r.trade_name) continue;
      const values = pick(r);
      if (values.payment_terms_days !== undefined)
        values.payment_terms_days = Number(values.payment_terms_days) || 0;
      const existing =
        r.tax_id &&
        ctx.db.suppliers.find((s) => s.organization_id === org && s.tax_id === r.tax_id);
      if (existing && !update) result.skipped++;
      else if (existing)
        (Object.assign(existing, values, { updated_at: nowIso() }), result.updated++);
      else {
        ctx.db.suppliers.push({
          status: 'active',
          is_archived: false,
          ...values,
          id: api.nextId(ctx.db.suppliers),
          organization_id: org,
          created_at: nowIso(),
          updated_at: nowIso(),
        });
        result.created++;
      }
    }
    return { data: result };
  });

  api.route('GET', '/api/v1/suppliers/custom-fields', (ctx) => {
    const org = orgOf(api, ctx);
    return {
      data: sortRows(
        ctx.db.supplierCustomFields.filter((f) => f.organization_id === org),
        'sort_order',
      ).map(strip),
    };
  });
  api.route('POST', '/api/v1/suppliers/custom-fields', (ctx) => {
    const org = orgOf(api, ctx);
    const { code, name } = ctx.body ?? {};
    if (!String(code ?? '').trim() || !String(name ?? '').trim())
      throw api.error(422, 'validation_error', 'code and name are required');
    if (ctx.db.supplierCustomFields.some((f) => f.organization_id === org && f.code === code))
      throw api.error(409, 'code_taken', 'code already in use');
    const row = {
      field_type: 'TEXT',
      is_required: false,
      is_active: true,
      sort_order: 0,
      configuration: {},
      ...ctx.body,
      id: api.nextId(ctx.db.supplierCustomFields),
      organization_id: org,
    };
    ctx.db.supplierCustomFields.push(row);
    ctx.status = 201;
    return { data: strip(row) };
  });
  const field = (ctx) => {
    const org = orgOf(api, ctx);
    const row = ctx.db.supplierCustomFields.find(
      (f) => f.organization_id === org && String(f.id) === ctx.params.fid,
    );
    if (!row) throw api.error(404, 'not_found', 'custom field not found');
    return row;
  };
  api.route('PUT', '/api/v1/suppliers/custom-fields/:fid', (ctx) => {
    const row = field(ctx);
    Object.assign(row, ctx.body, { id: row.id, organization_id: row.organization_id });
    return { data: strip(row) };
  });
  api.route('DELETE', '/api/v1/suppliers/custom-fields/:fid', (ctx) => {
    const row = field(ctx);
    ctx.db.supplierCustomFields.splice(ctx.db.supplierCustomFields.indexOf(row), 1);
    return undefined;
  });

  api.route('GET', '/api/v1/suppliers', (ctx) => {
    const org = orgOf(api, ctx);
    const needle = String(ctx.query.search ?? '')
      .trim()
      .toLowerCase();
    const status = ctx.query.status;
    const rows = ctx.db.suppliers.filter((s) => {
      if (s.organization_id !== org) return false;
      if (status === 'archived') return s.is_archived;
      if (s.is_archived) return false;
      if (status && s.status !== status) return false;
      return (
        !needle ||
        [s.legal_name, s.trade_name, s.tax_id, s.email].some((t) =>
          String(t ?? '')
            .toLowerCase()
            .includes(needle),
        )
      );
    });
    const page = Math.max(1, Number.parseInt(ctx.query.page, 10) || 1);
    const limit = Math.min(100, Math.max(1, Number.parseInt(ctx.query.limit, 10) || 20));
    const sorted = sortRows(rows, ctx.query.sort);
    return {
      data: sorted.slice((page - 1) * limit, page * limit).map(strip),
      pagination: { total: rows.length, total_pages: Math.max(1, Math.ceil(rows.length / limit)) },
    };
  });
  api.route('POST', '/api/v1/suppliers', (ctx) => {
    const org = orgOf(api, ctx);
    requireName(ctx.body);
    const at = nowIso();
    const row = {
      status: 'active',
      payment_terms_days: 0,
      ...pick(ctx.body),
      id: api.nextId(ctx.db.suppliers),
      organization_id: org,
      is_archived: false,
      created_at: at,
      updated_at: at,
    };
    ctx.db.suppliers.push(row);
    ctx.status = 201;
    return { data: strip(row) };
  });
  api.route('POST', '/api/v1/suppliers/:action', (ctx) => {
    const org = orgOf(api, ctx);
    const action = ctx.params.action;
    const ids = Array.isArray(ctx.body?.ids) ? ctx.body.ids.map(String) : [];
    const rows = ctx.db.suppliers.filter(
      (s) => s.organization_id === org && ids.includes(String(s.id)),
    );
    if (action === 'bulk-archive') {
      const archived = ctx.body?.archived !== false;
      rows.forEach((r) => Object.assign(r, { is_archived: archived, updated_at: nowIso() }));
      return { data: { deleted: 0, blocked: [], affected: rows.length } };
    }
    if (action === 'bulk-delete') {
      const linked = new Set((ctx.db.itemSuppliers ?? []).map((l) => l.supplier_id));
      const blocked = rows.filter((r) => linked.has(r.id));
      const removable = rows.filter((r) => !linked.has(r.id));
      ctx.db.suppliers = ctx.db.suppliers.filter((s) => !removable.includes(s));
      return {
        data: {
          deleted: removable.length,
          blocked: blocked.map((b) => ({ id: b.id, reason: 'in_use' })),
          affected: removable.length,
        },
      };
    }
    throw api.error(404, 'not_found', `no action ${action}`);
  });

  api.route('GET', '/api/v1/suppliers/:id', (ctx) => ({ data: strip(one(ctx)) }));
  api.route('PUT', '/api/v1/suppliers/:id', (ctx) => {
    const row = one(ctx);
    const changes = pick(ctx.body);
    requireName({ ...row, ...changes });
    Object.assign(row, changes, { updated_at: nowIso() });
    return { data: strip(row) };
  });
  api.route('DELETE', '/api/v1/suppliers/:id', (ctx) => {
    const row = one(ctx);
    if ((ctx.db.itemSuppliers ?? []).some((l) => l.supplier_id === row.id))
      throw api.error(409, 'supplier_in_use', 'supplier is linked to catalog items');
    ctx.db.suppliers.splice(ctx.db.suppliers.indexOf(row), 1);
    return undefined;
  });
  api.route('PATCH', '/api/v1/suppliers/:id/archive', (ctx) => {
    const row = one(ctx);
    row.is_archived = ctx.body?.archived !== false;
    row.updated_at = nowIso();
    return { data: strip(row) };
  });

  api.route('GET', '/api/v1/suppliers/:id/custom-fields', (ctx) => {
    const row = one(ctx);
    return { data: ctx.db.supplierCustomValues.filter((v) => v.supplier_id === row.id).map(strip) };
  });
  api.route('PUT', '/api/v1/suppliers/:id/custom-fields', (ctx) => {
    const row = one(ctx);
    if (!Array.isArray(ctx.body?.values))
      throw api.error(422, 'validation_error', 'values must be a list');
    ctx.db.supplierCustomValues = ctx.db.supplierCustomValues.filter(
      (v) => v.supplier_id !== row.id,
    );
    for (const v of ctx.body.values)
      ctx.db.supplierCustomValues.push({
        supplier_id: row.id,
        custom_field_id: v.custom_field_id,
        value: v.value,
      });
    return { data: ctx.body.values };
  });

  const related = (ctx) => {
    const key = RELATED[ctx.params.related];
    if (!key) throw api.error(404, 'not_found', `no sub-resource ${ctx.params.related}`);
    return ctx.db[key];
  };
  const demoteOthers = (rows, supplierId, body) => {
    if (body?.is_primary)
      rows.filter((r) => r.supplier_id === supplierId).forEach((r) => (r.is_primary = false));
  };
  api.route('GET', '/api/v1/suppliers/:id/:related', (ctx) => {
    const s = one(ctx);
    return {
      data: related(ctx)
        .filter((r) => r.supplier_id === s.id)
        .map(strip),
    };
  });
  api.route('POST', '/api/v1/suppliers/:id/:related', (ctx) => {
    const s = one(ctx);
    const rows = related(ctx);
    demoteOthers(rows, s.id, ctx.body);
    const row = { is_primary: false, ...ctx.body, id: api.nextId(rows), supplier_id: s.id };
    rows.push(row);
    ctx.status = 201;
    return { data: strip(row) };
  });
  api.route('PUT', '/api/v1/suppliers/:id/:related/:rid', (ctx) => {
    const s = one(ctx);
    const rows = related(ctx);
    const row = rows.find((r) => r.supplier_id === s.id && String(r.id) === ctx.params.rid);
    if (!row) throw api.error(404, 'not_found', 'record not found');
    demoteOthers(rows, s.id, ctx.body);
    Object.assign(row, ctx.body, { id: row.id, supplier_id: s.id });
    return { data: strip(row) };
  });
  api.route('DELETE', '/api/v1/suppliers/:id/:related/:rid', (ctx) => {
    const s = one(ctx);
    const rows = related(ctx);
    const i = rows.findIndex((r) => r.supplier_id === s.id && String(r.id) === ctx.params.rid);
    if (i < 0) throw api.error(404, 'not_found', 'record not found');
    rows.splice(i, 1);
    return undefined;
  });
}
