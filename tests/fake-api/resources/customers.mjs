// Customers: the list with its filters, one record, its sub-records, the
// organization's customer types, tags and custom fields, consents, and the
// export and import jobs. Rows belong to the organization named by the request.

const RELATED = [
  'types',
  'identifiers',
  'addresses',
  'contacts',
  'tags',
  'relationships',
  'notes',
  'audit',
];
const REGISTRIES = {
  'customer-types': 'customerTypes',
  tags: 'customerTags',
  'custom-fields': 'customerCustomFields',
};
const EXPORT_COLUMNS = [
  { key: 'display_name', label: 'Nome' },
  { key: 'legal_name', label: 'Razão social' },
  { key: 'status', label: 'Status' },
  { key: 'base_type', label: 'Tipo' },
  { key: 'country_code', label: 'País' },
  { key: 'created_at', label: 'Criado em' },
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

function pageArgs(query, defaultLimit = 20) {
  const page = Math.max(1, Number.parseInt(query.page, 10) || 1);
  const limit = Math.min(100, Math.max(1, Number.parseInt(query.limit, 10) || defaultLimit));
  return { page, limit };
}

function listAnswer(rows, { page, limit }) {
  return {
    data: rows.slice((page - 1) * limit, page * limit),
    pagination: { total: rows.length, total_pages: Math.max(1, Math.ceil(rows.length / limit)) },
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

const matches = (search, ...texts) => {
  const needle = String(search ?? '')
    .trim()
    .toLowerCase();
  return (
    !needle ||
    texts.some((t) =>
      String(t ?? '')
        .toLowerCase()
        .includes(needle),
    )
  );
};

const nowIso = () => new Date().toISOString();
const mask = (value) => String(value ?? '').replace(/\d(?=(?:\D*\d){2})/g, '•');
const strip = ({ organization_id, customer_id, ...rest }) => rest;

function csvCell(value) {
  const text = value === null || value === undefined ? '' : String(value);
  return /[";\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

function parseCsvHead(text) {
  const lines = String(text)
    .replace(/^\uFEFF/, '')
    .split(/\r?\n/)
    .filter((l) => l.trim());
  const sep = (lines[0] ?? '').includes(';') ? ';' : ',';
  const headers = (lines[0] ?? '').split(sep).map((h) => h.trim());
  const rows = lines
    .slice(1)
    .map((line) =>
      Object.fromEntries(line.split(sep).map((v, i) => [headers[i] ?? `col${i}`, v.trim()])),
    );
  return { headers, rows };
}

export function register(api) {
  api.seed((db) => {
    const at = '2026-11-02T13:00:00.000Z';
    const customer = (id, display_name, extra = {}) => ({
      id,
      organization_id: 10,
      display_name,
      legal_name: extra.legal_name ?? display_name,
      trade_name: extra.trade_name ?? '',
      base_type: extra.base_type ?? 'individual',
      country_code: 'BR',
      status: extra.status ?? 'active',
      data_classification: extra.data_classification ?? 'personal',
      processing_purpose: 'customer_management',
      data_origin: 'manual',
      legal_basis: 'contract',
      legal_hold: false,
      metadata: {},
      created_at: extra.created_at ?? at,
      updated_at: extra.created_at ?? at,
    });
    db.customers = [
      customer(1, 'Maria Oliveira', { created_at: '2026-11-01T10:00:00.000Z' }),
      customer(2, 'Mercado Bom Preço', {
        base_type: 'business',
        legal_name: 'Bom Preço Comércio Ltda',
        data_classification: 'internal',
        created_at: '2026-11-03T10:00:00.000Z',
      }),
      customer(3, 'João Pereira', { status: 'inactive', created_at: '2026-11-04T10:00:00.000Z' }),
      customer(4, 'Clínica Vida', {
        base_type: 'business',
        status: 'pending',
        data_classification: 'public',
        created_at: '2026-11-05T10:00:00.000Z',
      }),
      { ...customer(5, 'Outra Empresa', { base_type: 'business' }), organization_id: 11 },
    ];
    db.customerRelated = {
      identifiers: [
        {
          id: 1,
          customer_id: 1,
          country_code: 'BR',
          identifier_type: 'cpf',
          value: '123.456.789-09',
          is_primary: true,
          is_verified: true,
        },
        {
          id: 2,
          customer_id: 2,
          country_code: 'BR',
          identifier_type: 'cnpj',
          value: '12.345.678/0001-95',
          is_primary: true,
          is_verified: false,
        },
      ],
      contacts: [
        {
          id: 1,
          customer_id: 1,
          name: 'Maria Oliveira',
          email: 'maria@example.com',
          phone: '',
          mobile: '+55 11 98888-0001',
          role: '',
          department: '',
          is_primary: true,
        },
        {
          id: 2,
          customer_id: 2,
          name: 'Carlos Lima',
          email: 'compras@bompreco.example',
          phone: '+55 11 3333-0002',
          mobile: '',
          role: 'Compras',
          department: 'Suprimentos',
          is_primary: false,
        },
      ],
      addresses: [
        {
          id: 1,
          customer_id: 1,
          address_type: 'home',
          country_code: 'BR',
          postal_code: '01310-100',
          state_code: 'SP',
          city: 'São Paulo',
          district: 'Bela Vista',
          street: 'Avenida Paulista',
          number: '1000',
          complement: 'ap 12',
          is_primary: true,
        },
      ],
      types: [],
      tags: [{ id: 1, customer_id: 2, tag_id: 1 }],
      relationships: [],
      notes: [
        {
          id: 1,
          customer_id: 1,
          content: 'Prefere contato por WhatsApp.',
          is_pinned: true,
          created_at: at,
        },
      ],
      audit: [
        { id: 1, customer_id: 1, action: 'create', user_id: 1, entity: 'customer', created_at: at },
      ],
    };
    db.customerTypes = [
      {
        id: 1,
        organization_id: 10,
        code: 'varejo',
        name: 'Varejo',
        description: '',
        base_type: 'individual',
        country_code: 'BR',
        is_active: true,
      },
      {
        id: 2,
        organization_id: 10,
        code: 'atacado',
        name: 'Atacado',
        description: '',
        base_type: 'business',
        country_code: 'BR',
        is_active: true,
      },
    ];
    db.customerTags = [
      { id: 1, organization_id: 10, name: 'VIP', description: 'Clientes prioritários' },
    ];
    db.customerCustomFields = [
      {
        id: 1,
        organization_id: 10,
        code: 'aniversario',
        name: 'Aniversário',
        description: '',
        field_type: 'DATE',
        is_required: false,
        is_unique: false,
        is_active: true,
        data_classification: 'personal',
      },
    ];
    db.customerCustomValues = [{ customer_id: 1, custom_field_id: 1, value: '1990-05-12' }];
    db.customerConsents = [
      { customer_id: 1, purpose: 'marketing', status: 'granted', version: '1', source: 'manual' },
    ];
    db.customerJobs = [];
  });

  const own = (ctx) => {
    const org = orgOf(api, ctx);
    const row = ctx.db.customers.find(
      (c) => c.organization_id === org && String(c.id) === ctx.params.id,
    );
    if (!row) throw api.error(404, 'customer_not_found', 'customer not found');
    return row;
  };

  // Organization registries (before the customer routes: nothing here starts with /customers).
  for (const [path, key] of Object.entries(REGISTRIES)) {
    api.route('GET', `/api/v1/${path}`, (ctx) => {
      const org = orgOf(api, ctx);
      const rows = ctx.db[key].filter(
        (r) => r.organization_id === org && matches(ctx.query.search, r.name, r.code),
      );
      return listAnswer(sortRows(rows, ctx.query.sort).map(strip), pageArgs(ctx.query));
    });
    api.route('POST', `/api/v1/${path}`, (ctx) => {
      const org = orgOf(api, ctx);
      if (!String(ctx.body?.name ?? '').trim())
        throw api.error(422, 'validation_error', 'name is required');
      const row = { ...ctx.body, id: api.nextId(ctx.db[key]), organization_id: org };
      ctx.db[key].push(row);
      ctx.status = 201;
      return { data: strip(row) };
    });
    api.route('PUT', `/api/v1/${path}/:rid`, (ctx) => {
      const org = orgOf(api, ctx);
      const row = ctx.db[key].find(
        (r) => r.organization_id === org && String(r.id) === ctx.params.rid,
      );
      if (!row) throw api.error(404, 'not_found', 'record not found');
      Object.assign(row, ctx.body, { id: row.id, organization_id: org });
      return { data: strip(row) };
    });
    api.route('DELETE', `/api/v1/${path}/:rid`, (ctx) => {
      const org = orgOf(api, ctx);
      const i = ctx.db[key].findIndex(
        (r) => r.organization_id === org && String(r.id) === ctx.params.rid,
      );
      if (i < 0) throw api.error(404, 'not_found', 'record not found');
      ctx.db[key].splice(i, 1);
      return undefined;
    });
  }

  api.route('GET', '/api/v1/customers', (ctx) => {
    const org = orgOf(api, ctx);
    const { search, status, base_type: baseType, sort } = ctx.query;
    const rows = ctx.db.customers.filter(
      (c) =>
        c.organization_id === org &&
        (!status || c.status === status) &&
        (!baseType || c.base_type === baseType) &&
        matches(search, c.display_name, c.legal_name, c.trade_name),
    );
    return listAnswer(sortRows(rows, sort || '-created_at').map(strip), pageArgs(ctx.query));
  });

  // `primary_identifier` of a write becomes (or replaces the value of) the primary identifier.
  const keepPrimaryIdentifier = (ctx, customer, value) => {
    if (value === undefined || value === null || String(value).trim() === '') return;
    const rows = ctx.db.customerRelated.identifiers;
    const digits = String(value).replace(/\D/g, '');
    const current = rows.find((r) => r.customer_id === customer.id && r.is_primary);
    if (current) Object.assign(current, { value: String(value), is_verified: false });
    else
      rows.push({
        id: api.nextId(rows),
        customer_id: customer.id,
        country_code: customer.country_code ?? 'BR',
        identifier_type: digits.length === 14 ? 'cnpj' : 'cpf',
        value: String(value),
        is_primary: true,
        is_verified: false,
      });
  };
  const withIdentifier = (ctx, customer) => {
    const primary = ctx.db.customerRelated.identifiers.find(
      (r) => r.customer_id === customer.id && r.is_primary,
    );
    return {
      ...strip(customer),
      primaryIdentifier: primary ? { ...strip(primary), value: mask(primary.value) } : null,
    };
  };

  api.route('POST', '/api/v1/customers', (ctx) => {
    const org = orgOf(api, ctx);
    const { primary_identifier: document, ...body } = ctx.body ?? {};
    if (!String(body.display_name ?? '').trim())
      throw api.error(422, 'display_name_required', 'display_name is required');
    const at = nowIso();
    const row = {
      status: 'active',
      data_classification: 'personal',
      legal_hold: false,
      metadata: {},
      ...body,
      id: api.nextId(ctx.db.customers),
      organization_id: org,
      created_at: at,
      updated_at: at,
    };
    ctx.db.customers.push(row);
    keepPrimaryIdentifier(ctx, row, document);
    ctx.status = 201;
    return { data: strip(row) };
  });

  // Export and import jobs, before /customers/:id/... so their paths win.
  api.route('GET', '/api/v1/customers/exports/columns', (ctx) => (orgOf(api, ctx), EXPORT_COLUMNS));

  // A job answers `processing` for `plan.polls` status requests (its figures growing), then ends
  // as the plan says: `completed` (with `plan.errors` rows in error) or `failed`.
  const job = (org, kind, extra) => {
    const plan = api.db.customerJobPlan ?? { polls: 0, end: 'completed', errors: 0 };
    const final = {
      status: 'completed',
      processed_records: 0,
      success_records: 0,
      error_records: 0,
      ...extra,
    };
    if (plan.end === 'failed')
      Object.assign(final, {
        status: 'failed',
        error_records: plan.errors || final.total_records || 0,
        success_records: 0,
      });
    else if (plan.errors > 0)
      Object.assign(final, {
        error_records: plan.errors,
        success_records: Math.max(0, (final.success_records ?? 0) - plan.errors),
      });
    const row = {
      id: api.nextId(api.db.customerJobs),
      organization_id: org,
      kind,
      ...final,
      final,
      pollsLeft: plan.polls,
    };
    if (plan.polls > 0) Object.assign(row, { status: 'processing', processed_records: 0 });
    api.db.customerJobs.push(row);
    return row;
  };
  const findJob = (ctx, kind) => {
    const org = orgOf(api, ctx);
    const row = ctx.db.customerJobs.find(
      (j) => j.organization_id === org && j.kind === kind && String(j.id) === ctx.params.jobId,
    );
    if (!row) throw api.error(404, 'job_not_found', 'job not found');
    return row;
  };
  const pollJob = (ctx, kind) => {
    const row = findJob(ctx, kind);
    if (row.pollsLeft > 0) {
      row.pollsLeft -= 1;
      const total = row.final.total_records ?? 0;
      if (row.pollsLeft === 0) Object.assign(row, row.final);
      else
        Object.assign(row, {
          status: 'processing',
          total_records: total,
          processed_records: Math.floor(total / 2),
        });
    }
    return row;
  };
  api.controls.set('POST /__control/customers/job-plan', (body) => {
    api.db.customerJobPlan = {
      polls: Number(body?.polls) || 0,
      end: body?.end === 'failed' ? 'failed' : 'completed',
      errors: Number(body?.errors) || 0,
    };
    return { ok: true };
  });
  // N more customers in the first organization, each with a primary identifier, contact and address.
  api.controls.set('POST /__control/customers/seed', (body) => {
    const count = Math.min(100000, Math.max(0, Number(body?.count) || 0));
    const rel = api.db.customerRelated;
    for (let i = 0; i < count; i++) {
      const id = api.nextId(api.db.customers);
      const at = new Date(Date.UTC(2026, 0, 1) + id * 60000).toISOString();
      api.db.customers.push({
        id,
        organization_id: 10,
        display_name: `Cliente ${String(id).padStart(5, '0')}`,
        legal_name: `Cliente ${id} Ltda`,
        trade_name: '',
        base_type: id % 3 ? 'individual' : 'business',
        country_code: 'BR',
        status: id % 7 ? 'active' : 'pending',
        data_classification: 'internal',
        processing_purpose: 'customer_management',
        data_origin: 'import',
        legal_basis: 'contract',
        legal_hold: false,
        metadata: {},
        created_at: at,
        updated_at: at,
      });
      rel.identifiers.push({
        id: api.nextId(rel.identifiers),
        customer_id: id,
        country_code: 'BR',
        identifier_type: 'cpf',
        value: String(10000000000 + id),
        is_primary: true,
        is_verified: id % 2 === 0,
      });
      rel.contacts.push({
        id: api.nextId(rel.contacts),
        customer_id: id,
        name: `Contato ${id}`,
        email: `cliente${id}@example.com`,
        phone: '',
        mobile: '',
        role: '',
        department: '',
        is_primary: true,
      });
      rel.addresses.push({
        id: api.nextId(rel.addresses),
        customer_id: id,
        address_type: 'work',
        country_code: 'BR',
        postal_code: '01000-000',
        state_code: 'SP',
        city: 'São Paulo',
        district: 'Centro',
        street: 'Rua Direita',
        number: String(id),
        complement: id % 4 ? '' : 'sala 1',
        is_primary: true,
      });
    }
    return { ok: true, total: api.db.customers.length };
  });
  const publicJob = ({ organization_id, kind, columns, final, pollsLeft, ...rest }) => rest;

  api.route('POST', '/api/v1/customers/exports', (ctx) => {
    const org = orgOf(api, ctx);
    const keys =
      Array.isArray(ctx.body?.columns) && ctx.body.columns.length
        ? ctx.body.columns
        : EXPORT_COLUMNS.map((c) => c.key);
    const total = ctx.db.customers.filter((c) => c.organization_id === org).length;
    ctx.status = 201;
    return publicJob(
      job(org, 'export', {
        columns: keys,
        total_records: total,
        processed_records: total,
        success_records: total,
      }),
    );
  });
  api.route('GET', '/api/v1/customers/exports/:jobId', (ctx) => publicJob(pollJob(ctx, 'export')));
  api.route('GET', '/api/v1/customers/exports/:jobId/download', (ctx) => {
    const found = findJob(ctx, 'export');
    const rows = ctx.db.customers.filter((c) => c.organization_id === found.organization_id);
    const lines = [
      found.columns.join(';'),
      ...rows.map((r) => found.columns.map((k) => csvCell(r[k])).join(';')),
    ];
    ctx.responseHeaders['Content-Type'] = 'text/csv; charset=utf-8';
    ctx.responseHeaders['Content-Disposition'] = `attachment; filename="clientes-${found.id}.csv"`;
    return Buffer.from('\uFEFF' + lines.join('\r\n') + '\r\n', 'utf8');
  });

  const uploaded = (ctx) => {
    const file = ctx.body?.files?.find((f) => f.field === 'file');
    if (!file) throw api.error(422, 'file_required', 'a file is required');
    return file;
  };
  api.route('POST', '/api/v1/customers/imports/preview', (ctx) => {
    orgOf(api, ctx);
    const { headers, rows } = parseCsvHead(uploaded(ctx).data.toString('utf8'));
    return { headers, preview: rows.slice(0, 5) };
  });
  api.route('POST', '/api/v1/customers/imports', (ctx) => {
    const org = orgOf(api, ctx);
    const file = uploaded(ctx);
    // What arrived, byte for byte, for the tests that check an upload.
    (ctx.db.customerUploads ??= []).push({
      filename: file.filename,
      base64: file.data.toString('base64'),
    });
    const { rows } = parseCsvHead(file.data.toString('utf8'));
    let config = {};
    try {
      config = JSON.parse(ctx.body.fields?.config ?? '{}');
    } catch {
      throw api.error(422, 'invalid_config', 'config is not JSON');
    }
    const mapping = config?.mapping ?? {};
    let success = 0;
    let errors = 0;
    for (const row of rows) {
      const name = row[mapping.display_name ?? 'display_name'] ?? row.Nome;
      if (!name) {
        errors++;
        continue;
      }
      const at = nowIso();
      ctx.db.customers.push({
        id: api.nextId(ctx.db.customers),
        organization_id: org,
        display_name: name,
        status: 'active',
        base_type: 'individual',
        data_classification: 'personal',
        created_at: at,
        updated_at: at,
      });
      success++;
    }
    ctx.status = 201;
    return publicJob(
      job(org, 'import', {
        total_records: rows.length,
        processed_records: rows.length,
        success_records: success,
        error_records: errors,
      }),
    );
  });
  api.route('GET', '/api/v1/customers/imports/:jobId', (ctx) => publicJob(pollJob(ctx, 'import')));

  api.route('POST', '/api/v1/customers/:action', (ctx) => {
    const org = orgOf(api, ctx);
    const action = ctx.params.action.startsWith('bulk-') ? ctx.params.action.slice(5) : null;
    const ids = Array.isArray(ctx.body?.ids) ? ctx.body.ids.map(String) : [];
    const rows = ctx.db.customers.filter(
      (c) => c.organization_id === org && ids.includes(String(c.id)),
    );
    if (action === 'archive') rows.forEach((r) => (r.status = 'archived'));
    else if (action === 'delete')
      ctx.db.customers = ctx.db.customers.filter((c) => !rows.includes(c));
    else throw api.error(404, 'not_found', `no action ${ctx.params.action}`);
    return { data: { affected: rows.length } };
  });

  api.route('GET', '/api/v1/customers/:id', (ctx) => ({ data: withIdentifier(ctx, own(ctx)) }));
  api.route('PUT', '/api/v1/customers/:id', (ctx) => {
    const row = own(ctx);
    const {
      id,
      organization_id,
      created_at,
      primary_identifier: document,
      ...changes
    } = ctx.body ?? {};
    Object.assign(row, changes, { updated_at: nowIso() });
    keepPrimaryIdentifier(ctx, row, document);
    return { data: strip(row) };
  });

  api.route('GET', '/api/v1/customers/:id/identifiers/:rid/reveal', (ctx) => {
    const c = own(ctx);
    const row = ctx.db.customerRelated.identifiers.find(
      (r) => r.customer_id === c.id && String(r.id) === ctx.params.rid,
    );
    if (!row) throw api.error(404, 'identifier_not_found', 'identifier not found');
    return { data: strip(row) };
  });

  api.route('GET', '/api/v1/customers/:id/custom-fields', (ctx) => {
    const c = own(ctx);
    return { data: ctx.db.customerCustomValues.filter((v) => v.customer_id === c.id).map(strip) };
  });
  api.route('PUT', '/api/v1/customers/:id/custom-fields', (ctx) => {
    const c = own(ctx);
    if (!Array.isArray(ctx.body?.values))
      throw api.error(422, 'validation_error', 'values must be a list');
    ctx.db.customerCustomValues = ctx.db.customerCustomValues.filter((v) => v.customer_id !== c.id);
    for (const v of ctx.body.values)
      ctx.db.customerCustomValues.push({
        customer_id: c.id,
        custom_field_id: v.custom_field_id,
        value: v.value,
      });
    return { data: ctx.body.values };
  });

  api.route('GET', '/api/v1/customers/:id/consents', (ctx) => {
    const c = own(ctx);
    return { data: ctx.db.customerConsents.filter((r) => r.customer_id === c.id).map(strip) };
  });
  api.route('POST', '/api/v1/customers/:id/consents', (ctx) => {
    const c = own(ctx);
    const { purpose, status } = ctx.body ?? {};
    if (!purpose || !['granted', 'revoked'].includes(status))
      throw api.error(422, 'validation_error', 'purpose and status are required');
    ctx.db.customerConsents = ctx.db.customerConsents.filter(
      (r) => !(r.customer_id === c.id && r.purpose === purpose),
    );
    const row = { version: '1', source: 'manual', ...ctx.body, customer_id: c.id };
    ctx.db.customerConsents.push(row);
    ctx.status = 201;
    return { data: strip(row) };
  });

  api.route('GET', '/api/v1/customers/:id/export', (ctx) => {
    const c = own(ctx);
    const related = Object.fromEntries(
      RELATED.map((k) => [
        k,
        ctx.db.customerRelated[k].filter((r) => r.customer_id === c.id).map(strip),
      ]),
    );
    ctx.responseHeaders['Content-Type'] = 'application/json; charset=utf-8';
    ctx.responseHeaders['Content-Disposition'] = `attachment; filename="cliente-${c.id}.json"`;
    return Buffer.from(JSON.stringify({ customer: strip(c), ...related }, null, 2), 'utf8');
  });

  const relatedRows = (ctx) => {
    if (!RELATED.includes(ctx.params.related))
      throw api.error(404, 'not_found', `no sub-resource ${ctx.params.related}`);
    return ctx.db.customerRelated[ctx.params.related];
  };
  const masked = (related, row) =>
    related === 'identifiers' ? { ...row, value: mask(row.value) } : row;

  api.route('GET', '/api/v1/customers/:id/:related', (ctx) => {
    const c = own(ctx);
    const rows = relatedRows(ctx).filter((r) => r.customer_id === c.id);
    return { data: rows.map((r) => masked(ctx.params.related, strip(r))) };
  });
  api.route('POST', '/api/v1/customers/:id/:related', (ctx) => {
    const c = own(ctx);
    const rows = relatedRows(ctx);
    if (ctx.params.related === 'audit') throw api.error(405, 'method_not_allowed');
    const row = { ...ctx.body, id: api.nextId(rows), customer_id: c.id };
    if (ctx.params.related === 'notes') row.created_at = nowIso();
    if (row.is_primary)
      rows.filter((r) => r.customer_id === c.id).forEach((r) => (r.is_primary = false));
    rows.push(row);
    ctx.status = 201;
    return { data: masked(ctx.params.related, strip(row)) };
  });
  api.route('PUT', '/api/v1/customers/:id/:related/:rid', (ctx) => {
    const c = own(ctx);
    const rows = relatedRows(ctx);
    const row = rows.find((r) => r.customer_id === c.id && String(r.id) === ctx.params.rid);
    if (!row) throw api.error(404, 'not_found', 'record not found');
    if (ctx.body?.is_primary)
      rows.filter((r) => r.customer_id === c.id).forEach((r) => (r.is_primary = false));
    Object.assign(row, ctx.body, { id: row.id, customer_id: c.id });
    return { data: masked(ctx.params.related, strip(row)) };
  });
  api.route('DELETE', '/api/v1/customers/:id/:related/:rid', (ctx) => {
    const c = own(ctx);
    const rows = relatedRows(ctx);
    const i = rows.findIndex((r) => r.customer_id === c.id && String(r.id) === ctx.params.rid);
    if (i < 0) throw api.error(404, 'not_found', 'record not found');
    rows.splice(i, 1);
    return undefined;
  });
}
