// Storage: the organization's files and folders, uploads (multipart), downloads
// (bytes as stored), moves, deletes and the usage metrics. Ids are texts.

const QUOTA = 500 * 1024 * 1024;
const MAX_FILE = 10 * 1024 * 1024;
const CATEGORIES = ['image', 'document', 'video', 'archive', 'other'];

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

function formatBytes(n) {
  if (n < 1024) return `${n} B`;
  const units = ['KB', 'MB', 'GB'];
  let value = n;
  let unit = -1;
  do {
    value /= 1024;
    unit++;
  } while (value >= 1024 && unit < units.length - 1);
  return `${value.toFixed(value >= 10 ? 0 : 1).replace('.', ',')} ${units[unit]}`;
}

function categoryOf(contentType, name) {
  const type = String(contentType).toLowerCase();
  if (type.startsWith('image/')) return 'image';
  if (type.startsWith('video/')) return 'video';
  if (/zip|tar|rar|7z|gzip/.test(type) || /\.(zip|tar|gz|rar|7z)$/i.test(name)) return 'archive';
  if (
    /pdf|text\/|msword|officedocument|spreadsheet|csv|json/.test(type) ||
    /\.(pdf|docx?|xlsx?|csv|txt)$/i.test(name)
  )
    return 'document';
  return 'other';
}

const userName = (u) => [u?.first_name, u?.last_name].filter(Boolean).join(' ') || u?.email || '';

export function register(api) {
  api.seed((db) => {
    const at = '2026-11-12T15:00:00.000Z';
    db.storageFiles = [
      {
        id: 'fd-1',
        organization_id: 10,
        original_name: 'Contratos',
        is_folder: true,
        folder_id: null,
        category: 'other',
        size: 0,
        uploader_id: 1,
        created_at: at,
      },
      {
        id: 'f-1',
        organization_id: 10,
        original_name: 'cardapio.pdf',
        is_folder: false,
        folder_id: null,
        category: 'document',
        content_type: 'application/pdf',
        data: Buffer.from('%PDF-1.4\n%fake\n'),
        size: 15,
        uploader_id: 1,
        module: 'general',
        entity_type: 'attachment',
        entity_id: '',
        created_at: at,
      },
      {
        id: 'f-2',
        organization_id: 10,
        original_name: 'fachada.png',
        is_folder: false,
        folder_id: 'fd-1',
        category: 'image',
        content_type: 'image/png',
        // A real one-pixel picture, so the gallery has something to decode.
        data: Buffer.from(
          '89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c49444154789c63f8cfc0000003010100c9fe92ef0000000049454e44ae426082',
          'hex',
        ),
        size: 69,
        uploader_id: 1,
        module: 'general',
        entity_type: 'attachment',
        entity_id: '',
        created_at: at,
      },
    ];
    db.storageSeq = 10;
  });

  const view = (ctx, f) => {
    const u = ctx.db.users?.find((x) => x.id === f.uploader_id);
    return {
      id: f.id,
      original_name: f.original_name,
      is_folder: f.is_folder,
      folder_id: f.folder_id,
      category: f.category,
      formatted_size: f.is_folder ? '' : formatBytes(f.size),
      uploader_name: userName(u),
      uploader_email: u?.email ?? '',
      created_at: f.created_at,
    };
  };
  const find = (ctx, org, id, { folder } = {}) => {
    const f = ctx.db.storageFiles.find(
      (x) =>
        x.organization_id === org &&
        x.id === id &&
        (folder === undefined || x.is_folder === folder),
    );
    if (!f)
      throw api.error(
        404,
        folder ? 'folder_not_found' : 'file_not_found',
        folder ? 'folder not found' : 'file not found',
      );
    return f;
  };
  const newId = (ctx, prefix) => `${prefix}-${++ctx.db.storageSeq}`;

  api.route('GET', '/api/v1/storage/metrics', (ctx) => {
    const { org, user } = orgOf(api, ctx);
    const files = ctx.db.storageFiles.filter((f) => f.organization_id === org && !f.is_folder);
    const used = files.reduce((s, f) => s + f.size, 0);
    const percent = Math.round((used / QUOTA) * 1000) / 10;
    const byUser = new Map();
    for (const f of files) byUser.set(f.uploader_id, [...(byUser.get(f.uploader_id) ?? []), f]);
    const share = (bytes) => (used ? Math.round((bytes / used) * 1000) / 10 : 0);
    const mine = byUser.get(user.id) ?? [];
    const mineBytes = mine.reduce((s, f) => s + f.size, 0);
    return {
      usage_percent: percent,
      status:
        percent >= 100
          ? 'blocked'
          : percent >= 90
            ? 'critical'
            : percent >= 75
              ? 'warning'
              : 'healthy',
      formatted_used: formatBytes(used),
      formatted_quota: formatBytes(QUOTA),
      formatted_available: formatBytes(Math.max(0, QUOTA - used)),
      max_file_size_bytes: MAX_FILE,
      formatted_max_file_size: formatBytes(MAX_FILE),
      files: {
        total_files: files.length,
        formatted_total: formatBytes(used),
        categories: Object.fromEntries(
          CATEGORIES.map((c) => [c, { count: files.filter((f) => f.category === c).length }]),
        ),
        top_uploaders: [...byUser.entries()].map(([id, list]) => {
          const u = ctx.db.users?.find((x) => x.id === id);
          const bytes = list.reduce((s, f) => s + f.size, 0);
          return {
            user_id: id,
            user_name: userName(u),
            user_email: u?.email ?? '',
            files_count: list.length,
            formatted_used: formatBytes(bytes),
            percent_of_org: share(bytes),
          };
        }),
      },
      database: {
        formatted_org_estimated: '1,2 MB',
        formatted_total_database: '48 MB',
        tables: [
          {
            table_name: 'customers',
            display_name: 'Clientes',
            description: 'Cadastro de clientes',
            records_count: (ctx.db.customers ?? []).filter((c) => c.organization_id === org).length,
            formatted_size: '96 KB',
            formatted_index: '32 KB',
            formatted_total: '128 KB',
            percent_of_db: 0.3,
          },
        ],
      },
      current_user_storage: {
        user_name: userName(user),
        formatted_used: formatBytes(mineBytes),
        files_count: mine.length,
        percent_of_org: share(mineBytes),
      },
    };
  });

  api.route('GET', '/api/v1/storage/files', (ctx) => {
    const { org } = orgOf(api, ctx);
    const { category, search, folder_id: folderId } = ctx.query;
    const needle = String(search ?? '')
      .trim()
      .toLowerCase();
    const rows = ctx.db.storageFiles
      .filter((f) => f.organization_id === org)
      .filter((f) =>
        needle
          ? f.original_name.toLowerCase().includes(needle)
          : (f.folder_id ?? null) === (folderId || null),
      )
      .filter((f) => !category || (!f.is_folder && f.category === category))
      .sort(
        (a, b) =>
          Number(b.is_folder) - Number(a.is_folder) || (a.created_at < b.created_at ? 1 : -1),
      );
    const page = Math.max(1, Number.parseInt(ctx.query.page, 10) || 1);
    const limit = Math.min(100, Math.max(1, Number.parseInt(ctx.query.limit, 10) || 10));
    return {
      data: rows.slice((page - 1) * limit, page * limit).map((f) => view(ctx, f)),
      total: rows.length,
      page,
      total_pages: Math.max(1, Math.ceil(rows.length / limit)),
    };
  });

  api.route('POST', '/api/v1/storage/files', (ctx) => {
    const { org, user } = orgOf(api, ctx);
    const file = ctx.body?.files?.find((f) => f.field === 'file');
    if (!file) throw api.error(422, 'file_required', 'a file is required');
    if (file.data.length > MAX_FILE)
      throw api.error(413, 'file_too_large', 'file exceeds the maximum size');
    const fields = ctx.body.fields ?? {};
    if (fields.folder_id) find(ctx, org, fields.folder_id, { folder: true });
    const row = {
      id: newId(ctx, 'f'),
      organization_id: org,
      original_name: file.filename || 'arquivo',
      is_folder: false,
      folder_id: fields.folder_id || null,
      category: categoryOf(file.contentType, file.filename),
      content_type: file.contentType,
      data: file.data,
      size: file.data.length,
      uploader_id: user.id,
      module: fields.module ?? 'general',
      entity_type: fields.entity_type ?? 'attachment',
      entity_id: fields.entity_id ?? '',
      created_at: new Date().toISOString(),
    };
    ctx.db.storageFiles.push(row);
    ctx.status = 201;
    return view(ctx, row);
  });

  api.route('GET', '/api/v1/storage/folders', (ctx) => {
    const { org } = orgOf(api, ctx);
    return {
      data: ctx.db.storageFiles
        .filter((f) => f.organization_id === org && f.is_folder)
        .map((f) => view(ctx, f)),
    };
  });
  api.route('POST', '/api/v1/storage/folders', (ctx) => {
    const { org, user } = orgOf(api, ctx);
    const name = String(ctx.body?.name ?? '').trim();
    if (!name) throw api.error(422, 'name_required', 'name is required');
    const parent = ctx.body?.parent_id
      ? find(ctx, org, String(ctx.body.parent_id), { folder: true }).id
      : null;
    const row = {
      id: newId(ctx, 'fd'),
      organization_id: org,
      original_name: name,
      is_folder: true,
      folder_id: parent,
      category: 'other',
      size: 0,
      uploader_id: user.id,
      created_at: new Date().toISOString(),
    };
    ctx.db.storageFiles.push(row);
    ctx.status = 201;
    return view(ctx, row);
  });

  api.route('PATCH', '/api/v1/storage/files/:id/folder', (ctx) => {
    const { org } = orgOf(api, ctx);
    const f = find(ctx, org, ctx.params.id);
    const target = ctx.body?.folder_id ?? null;
    if (target !== null) {
      const folder = find(ctx, org, String(target), { folder: true });
      // A folder may not move into itself or below itself.
      for (
        let at = folder;
        at;
        at = at.folder_id ? ctx.db.storageFiles.find((x) => x.id === at.folder_id) : null
      ) {
        if (at.id === f.id)
          throw api.error(422, 'invalid_move', 'a folder cannot move inside itself');
      }
    }
    f.folder_id = target === null ? null : String(target);
    return { success: true, data: view(ctx, f) };
  });

  api.route('DELETE', '/api/v1/storage/files/:id', (ctx) => {
    const { org } = orgOf(api, ctx);
    const f = find(ctx, org, ctx.params.id);
    // A folder with content is protected: it is never deleted along with what it holds.
    if (f.is_folder && ctx.db.storageFiles.some((x) => x.folder_id === f.id)) {
      throw api.error(
        409,
        'A pasta não está vazia. Mova ou exclua o conteúdo antes de removê-la.',
        'folder not empty',
      );
    }
    ctx.db.storageFiles = ctx.db.storageFiles.filter((x) => x.id !== f.id);
    return undefined;
  });

  api.route('GET', '/api/v1/storage/files/:id/download', (ctx) => {
    const user = api.requireUser(ctx);
    const f = ctx.db.storageFiles.find((x) => x.id === ctx.params.id && !x.is_folder);
    const member =
      f &&
      ctx.db.memberships?.some(
        (m) => m.user_id === user.id && m.organization_id === f.organization_id,
      );
    // Read by the file's organization, its uploader and platform administrators; the org header is not
    // needed, so logos and avatars load before an organization is active.
    if (!f || (!member && f.uploader_id !== user.id && !user.is_super_admin))
      throw api.error(404, 'file_not_found', 'file not found');
    ctx.responseHeaders['Content-Type'] = f.content_type || 'application/octet-stream';
    ctx.responseHeaders['Content-Disposition'] =
      `attachment; filename*=UTF-8''${encodeURIComponent(f.original_name)}`;
    return Buffer.from(f.data);
  });
}
