// In-memory stand-in for the REST service, for end-to-end tests.
// Resources live in ./resources/*.mjs; each exports register(api) and is loaded here
// without being named, so a new resource is a new file and nothing else.
import { createServer } from 'node:http';
import { randomBytes } from 'node:crypto';
import { readdir, readFile, stat } from 'node:fs/promises';
import { dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const MAX_BODY = 32 * 1024 * 1024;

export class HttpError extends Error {
  constructor(status, code, message = code, extra = {}) {
    super(message);
    this.status = status;
    this.code = code;
    this.extra = extra;
  }
}

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.map': 'application/json; charset=utf-8',
};

export function parseCookies(header = '') {
  const out = {};
  for (const part of header.split(';')) {
    const i = part.indexOf('=');
    if (i < 0) continue;
    const name = part.slice(0, i).trim();
    if (name && !(name in out)) out[name] = part.slice(i + 1).trim();
  }
  return out;
}

/** Splits a multipart/form-data body into text fields and files. */
export function parseMultipart(buffer, contentType = '') {
  const m = /boundary=(?:"([^"]+)"|([^;]+))/i.exec(contentType);
  if (!m) throw new HttpError(400, 'invalid_multipart', 'multipart body without boundary');
  const delimiter = Buffer.from(`--${m[1] ?? m[2].trim()}`);
  const fields = {};
  const files = [];
  let pos = buffer.indexOf(delimiter);
  while (pos >= 0) {
    let start = pos + delimiter.length;
    if (buffer.subarray(start, start + 2).toString() === '--') break;
    start += 2; // CRLF after the delimiter
    const next = buffer.indexOf(delimiter, start);
    if (next < 0) break;
    const part = buffer.subarray(start, next - 2); // drop the CRLF before the next delimiter
    const headEnd = part.indexOf('\r\n\r\n');
    if (headEnd >= 0) {
      const head = part.subarray(0, headEnd).toString('utf8');
      const data = part.subarray(headEnd + 4);
      const name = /name="([^"]*)"/i.exec(head)?.[1] ?? '';
      const filename = /filename="([^"]*)"/i.exec(head)?.[1];
      const type = /content-type:\s*([^\r\n]+)/i.exec(head)?.[1]?.trim();
      if (filename !== undefined) {
        files.push({
          field: name,
          filename,
          contentType: type ?? 'application/octet-stream',
          data,
        });
      } else {
        fields[name] = data.toString('utf8');
      }
    }
    pos = next;
  }
  return { fields, files };
}

function compilePattern(pattern) {
  const keys = [];
  const source = pattern
    .split('/')
    .map((seg) => {
      if (seg.startsWith(':')) {
        keys.push(seg.slice(1));
        return '([^/]+)';
      }
      if (seg === '*') {
        keys.push('rest');
        return '(.*)';
      }
      return seg.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    })
    .join('/');
  return { regex: new RegExp(`^${source}/?$`), keys };
}

const SESSION_COOKIE = 'qv_session';
const CSRF_COOKIE = 'csrf_token';
const WRITES = new Set(['POST', 'PUT', 'PATCH', 'DELETE']);

function bearerOf(ctx) {
  const m = /^Bearer\s+(\S+)$/i.exec(ctx.headers.authorization ?? '');
  return m ? m[1] : null;
}

/** A device's name and type as the service would read them from the request. */
function describeDevice(ctx) {
  const agent = String(ctx.headers['user-agent'] ?? '');
  const browser = /Chrome\//.test(agent) ? 'Chrome' : /WebKit/.test(agent) ? 'WebKit' : 'Navegador';
  const system = /Linux/.test(agent) ? 'Linux' : /Windows/.test(agent) ? 'Windows' : 'Desconhecido';
  return {
    device_name: `${browser} em ${system}`,
    device_type: 'desktop',
    ip_address: '127.0.0.1',
  };
}

function token(bytes = 24) {
  return randomBytes(bytes).toString('base64url');
}

function createApi() {
  const routes = [];
  const seeders = [];
  const api = {
    db: {},
    log: [],
    failures: [],
    /** Requests held by a `hold` failure until POST /__control/release. */
    held: [],
    /** Resource-specific control endpoints: "METHOD /__control/<path>" -> handler(body). */
    controls: new Map(),
    HttpError,

    /** Adds a route; pattern segments ":name" bind params, a final "*" binds params.rest. */
    route(method, pattern, handler) {
      routes.push({ method: method.toUpperCase(), ...compilePattern(pattern), handler });
    },
    /** Registers a function that fills api.db; run at start and on every reset. */
    seed(fn) {
      seeders.push(fn);
      fn(api.db);
    },
    reset() {
      for (const key of Object.keys(api.db)) delete api.db[key];
      for (const fn of seeders) fn(api.db);
      api.log.length = 0;
      api.failures.length = 0;
      api.releaseHeld();
    },
    /** Lets held requests go on (those of one path, or all); resolves once they are answered. */
    releaseHeld(path) {
      const going = api.held.filter((h) => path === undefined || h.path === path);
      api.held = api.held.filter((h) => !going.includes(h));
      return Promise.all(going.map((h) => h.release()));
    },
    error(status, code, message) {
      return new HttpError(status, code, message);
    },
    newToken: token,
    nextId(collection) {
      return collection.reduce((max, row) => Math.max(max, Number(row.id) || 0), 0) + 1;
    },
    match(method, path) {
      for (const r of routes) {
        if (r.method !== method && r.method !== '*') continue;
        const m = r.regex.exec(path);
        if (!m) continue;
        const params = {};
        r.keys.forEach((k, i) => (params[k] = decodeURIComponent(m[i + 1])));
        return { route: r, params };
      }
      return null;
    },
    hasPath(path) {
      return routes.some((r) => r.regex.test(path));
    },

    // Sessions: a browser rides on the session and csrf_token cookies; the desktop
    // host on bearer tokens. Both kinds are kept in db.auth, filled here.
    /** Opens a session for a user: sets the cookies and returns the token pair. */
    issueSession(ctx, user, { remember = false } = {}) {
      const auth = api.db.auth;
      const access = token();
      const refresh = token();
      const sessionId = token();
      // Each sign-in is one device of the account (GET /api/v1/auth/devices).
      const device = `dev-${token(6)}`;
      auth.devices.set(device, {
        userId: user.id,
        ...describeDevice(ctx),
        last_used_at: new Date().toISOString(),
      });
      auth.access.set(access, { userId: user.id, device });
      auth.refresh.set(refresh, { userId: user.id, device });
      auth.cookies.set(sessionId, { userId: user.id, refresh, device });
      const maxAge = remember ? 30 * 24 * 3600 : undefined;
      ctx.setCookie(SESSION_COOKIE, sessionId, { httpOnly: true, maxAge });
      ctx.setCookie(CSRF_COOKIE, token(16), { maxAge });
      return {
        access_token: access,
        refresh_token: refresh,
        token_type: 'Bearer',
        expires_in: 900,
      };
    },
    /** Ends the request's session (cookie or bearer). */
    endSession(ctx) {
      const auth = api.db.auth;
      const bearer = bearerOf(ctx);
      // Signing out ends the device's session: its refresh token goes with its access token.
      const device = bearer ? auth.access.get(bearer)?.device : undefined;
      if (device) api.endDevice(device);
      if (bearer) auth.access.delete(bearer);
      const sid = ctx.cookies[SESSION_COOKIE];
      if (sid) {
        const s = auth.cookies.get(sid);
        if (s) auth.refresh.delete(s.refresh);
        if (s) auth.devices.delete(s.device);
        auth.cookies.delete(sid);
      }
      ctx.clearCookie(SESSION_COOKIE);
      ctx.clearCookie(CSRF_COOKIE);
    },
    /** The device id of the request's session, or null. */
    currentDevice(ctx) {
      const auth = api.db.auth;
      const bearer = bearerOf(ctx);
      if (bearer) return auth.access.get(bearer)?.device ?? null;
      return auth.cookies.get(ctx.cookies[SESSION_COOKIE] ?? '')?.device ?? null;
    },
    /** Ends every session of one device. */
    endDevice(device) {
      const auth = api.db.auth;
      for (const store of [auth.access, auth.refresh, auth.cookies]) {
        for (const [key, entry] of store) if (entry.device === device) store.delete(key);
      }
      auth.devices.delete(device);
    },
    /** The signed-in user of the request, or null. */
    currentUser(ctx) {
      const auth = api.db.auth;
      const bearer = bearerOf(ctx);
      let userId;
      if (bearer) userId = auth.access.get(bearer)?.userId;
      else {
        const s = auth.cookies.get(ctx.cookies[SESSION_COOKIE] ?? '');
        if (s && !s.expired) userId = s.userId;
      }
      if (userId === undefined) return null;
      return api.db.users.find((u) => u.id === userId) ?? null;
    },
    /** The signed-in user, or a 401; a cookie session must also prove its CSRF token on writes. */
    requireUser(ctx) {
      const user = api.currentUser(ctx);
      if (!user) throw new HttpError(401, 'unauthorized', 'authentication required');
      if (!bearerOf(ctx) && WRITES.has(ctx.method)) {
        const cookie = ctx.cookies[CSRF_COOKIE];
        if (!cookie || ctx.headers['x-csrf-token'] !== cookie)
          throw new HttpError(403, 'csrf_invalid', 'missing or wrong CSRF token');
      }
      return user;
    },
    /** Expires every access token and browser session now (refresh tokens stay valid). */
    expireAccess() {
      api.db.auth.access.clear();
      for (const s of api.db.auth.cookies.values()) s.expired = true;
    },
  };
  api.seed((db) => {
    db.auth = { access: new Map(), refresh: new Map(), cookies: new Map(), devices: new Map() };
  });
  return api;
}

async function readBody(req) {
  const chunks = [];
  let size = 0;
  for await (const chunk of req) {
    size += chunk.length;
    if (size > MAX_BODY) throw new HttpError(413, 'payload_too_large');
    chunks.push(chunk);
  }
  return Buffer.concat(chunks);
}

function decodeBody(raw, contentType = '') {
  if (!raw.length) return undefined;
  if (/json/i.test(contentType)) {
    try {
      return JSON.parse(raw.toString('utf8'));
    } catch {
      throw new HttpError(400, 'invalid_json', 'request body is not valid JSON');
    }
  }
  if (/multipart\/form-data/i.test(contentType)) return parseMultipart(raw, contentType);
  if (/^text\//i.test(contentType) || /x-www-form-urlencoded/i.test(contentType))
    return raw.toString('utf8');
  return raw;
}

function logBody(raw, contentType = '') {
  if (!raw.length) return null;
  if (/json|^text\/|x-www-form-urlencoded/i.test(contentType)) {
    const text = raw.toString('utf8');
    try {
      return /json/i.test(contentType) ? JSON.parse(text) : text;
    } catch {
      return text;
    }
  }
  return { bytes: raw.length, contentType };
}

function takeFailure(api, method, path) {
  const i = api.failures.findIndex(
    (f) =>
      (f.method === '*' || f.method === method) &&
      (f.path === path || (f.path.endsWith('*') && path.startsWith(f.path.slice(0, -1)))),
  );
  if (i < 0) return null;
  const f = api.failures[i];
  if (f.times !== null) {
    f.times -= 1;
    if (f.times <= 0) api.failures.splice(i, 1);
  }
  return f;
}

function makeContext(api, req, res, url, raw) {
  const cookies = parseCookies(req.headers.cookie);
  const setCookies = [];
  const ctx = {
    api,
    req,
    res,
    db: api.db,
    method: req.method,
    path: url.pathname,
    query: Object.fromEntries(url.searchParams),
    searchParams: url.searchParams,
    headers: req.headers,
    cookies,
    raw,
    body: decodeBody(raw, req.headers['content-type']),
    params: {},
    status: 200,
    responseHeaders: {},
    setCookie(name, value, { maxAge, httpOnly = false, path = '/' } = {}) {
      let c = `${name}=${value}; Path=${path}; SameSite=Lax`;
      if (httpOnly) c += '; HttpOnly';
      if (maxAge !== undefined) c += `; Max-Age=${maxAge}`;
      setCookies.push(c);
    },
    clearCookie(name, opts = {}) {
      ctx.setCookie(name, '', { ...opts, maxAge: 0 });
    },
    /** The id of the organization the request names, as text, or null. */
    organizationId() {
      const v = req.headers['x-organization-id'];
      return v ? String(v) : null;
    },
  };
  ctx.flushCookies = () => {
    if (setCookies.length) res.setHeader('Set-Cookie', setCookies);
  };
  return ctx;
}

function send(res, status, body, headers = {}) {
  if (res.headersSent) return;
  const isBuffer = Buffer.isBuffer(body);
  const text = isBuffer || typeof body === 'string' ? body : JSON.stringify(body);
  const type =
    headers['Content-Type'] ??
    (isBuffer
      ? 'application/octet-stream'
      : typeof body === 'string'
        ? 'text/plain; charset=utf-8'
        : 'application/json; charset=utf-8');
  res.writeHead(status, { ...headers, 'Content-Type': type, 'Cache-Control': 'no-store' });
  res.end(status === 204 || status === 304 ? undefined : text);
}

async function serveStatic(staticDir, pathname, res) {
  const root = resolve(staticDir);
  let rel;
  try {
    rel = decodeURIComponent(pathname);
  } catch {
    rel = '/';
  }
  let file = resolve(join(root, rel));
  if (file !== root && !file.startsWith(root + sep)) file = join(root, 'index.html');
  try {
    if (!(await stat(file)).isFile()) throw new Error('not a file');
  } catch {
    file = join(root, 'index.html');
  }
  try {
    const data = await readFile(file);
    res.writeHead(200, {
      'Content-Type': MIME[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    res.end(data);
  } catch {
    send(res, 404, 'not found');
  }
}

async function control(api, ctx) {
  const { method, path, body } = ctx;
  if (path === '/__control/requests') {
    if (method === 'GET') return api.log;
    if (method === 'DELETE') return ((api.log.length = 0), { ok: true });
  }
  if (path === '/__control/failures') {
    if (method === 'GET') return api.failures;
    if (method === 'DELETE') return ((api.failures.length = 0), { ok: true });
    if (method === 'POST') {
      const list = Array.isArray(body) ? body : [body];
      for (const f of list) {
        if (!f || typeof f.path !== 'string')
          throw new HttpError(400, 'invalid_failure', 'failure needs a path');
        api.failures.push({
          method: (f.method ?? '*').toUpperCase(),
          path: f.path,
          status: f.status ?? null,
          body: f.body,
          html: Boolean(f.html),
          drop: Boolean(f.drop),
          hold: Boolean(f.hold),
          delay: Number(f.delay) || 0,
          times: f.times === 0 || f.times === null ? null : Number(f.times ?? 1),
        });
      }
      return { ok: true };
    }
  }
  if (path === '/__control/held' && method === 'GET')
    return api.held.map(({ method: m, path: p, at }) => ({ method: m, path: p, at }));
  if (path === '/__control/release' && method === 'POST')
    return { released: (await api.releaseHeld(body?.path)).length };
  if (path === '/__control/reset' && method === 'POST') return (api.reset(), { ok: true });
  if (path === '/__control/expire-sessions' && method === 'POST')
    return (api.expireAccess(), { ok: true });
  if (path === '/__control/db' && method === 'GET') return api.db;
  const own = api.controls.get(`${method} ${path}`);
  if (own) return own(body);
  throw new HttpError(404, 'not_found', `no control ${method} ${path}`);
}

async function handle(api, staticDir, req, res) {
  const url = new URL(req.url, 'http://fake.local');
  const method = req.method.toUpperCase();
  let raw = Buffer.alloc(0);
  try {
    raw = await readBody(req);
  } catch (e) {
    return send(res, e.status ?? 400, { error: e.code ?? 'bad_request', message: e.message });
  }
  const isControl = url.pathname.startsWith('/__control/');
  const isApi = url.pathname.startsWith('/api/');

  if (!isControl && !isApi) {
    if (staticDir && (method === 'GET' || method === 'HEAD'))
      return serveStatic(staticDir, url.pathname, res);
    return send(res, 404, { error: 'not_found', message: 'no such path' });
  }

  if (isApi) {
    api.log.push({
      method,
      path: url.pathname,
      query: Object.fromEntries(url.searchParams),
      headers: { ...req.headers },
      body: logBody(raw, req.headers['content-type']),
      at: Date.now(),
      // Whose session the request carried when it arrived (null: none that is valid).
      user:
        api.currentUser({ headers: req.headers, cookies: parseCookies(req.headers.cookie) })
          ?.email ?? null,
    });
    const failure = takeFailure(api, method, url.pathname);
    if (failure) {
      if (failure.hold) {
        // Answered only once released, as the service would answer it then.
        const answered = new Promise((done) => res.once('close', done));
        await new Promise((go) =>
          api.held.push({
            method,
            path: url.pathname,
            at: Date.now(),
            release: () => (go(), answered),
          }),
        );
      }
      if (failure.delay) await new Promise((r) => setTimeout(r, failure.delay));
      if (failure.drop) return req.socket.destroy();
      if (failure.html) {
        return send(
          res,
          failure.status ?? 200,
          '<!doctype html><html><body>proxy page</body></html>',
          {
            'Content-Type': 'text/html; charset=utf-8',
          },
        );
      }
      if (failure.status) {
        return send(
          res,
          failure.status,
          failure.body ?? { error: 'injected_failure', message: `injected ${failure.status}` },
        );
      }
    }
  }

  let ctx;
  try {
    ctx = makeContext(api, req, res, url, raw);
    if (isControl) return send(res, 200, await control(api, ctx));
    const found = api.match(method, url.pathname);
    if (!found) {
      if (api.hasPath(url.pathname)) throw new HttpError(405, 'method_not_allowed');
      throw new HttpError(404, 'not_found', `no route ${method} ${url.pathname}`);
    }
    ctx.params = found.params;
    const result = await found.route.handler(ctx);
    ctx.flushCookies();
    if (res.headersSent) return;
    if (result === undefined || ctx.status === 204)
      return send(res, ctx.status === 200 ? 204 : ctx.status, '', ctx.responseHeaders);
    return send(res, ctx.status, result, ctx.responseHeaders);
  } catch (e) {
    if (!(e instanceof HttpError)) {
      console.error('[fake-api]', e);
      return send(res, 500, { error: 'internal', message: String(e?.message ?? e) });
    }
    ctx?.flushCookies();
    return send(res, e.status, { error: e.code, message: e.message, ...e.extra });
  }
}

async function loadResources(api) {
  const dir = join(here, 'resources');
  const names = (await readdir(dir)).filter((n) => n.endsWith('.mjs')).sort();
  for (const name of names) {
    const mod = await import(pathToFileURL(join(dir, name)).href);
    if (typeof mod.register !== 'function') throw new Error(`${name} exports no register(api)`);
    mod.register(api);
  }
}

/** Starts a fake API server; port 0 takes a free port. */
export async function startFakeApi({ port = 0, host = '127.0.0.1', staticDir } = {}) {
  const api = createApi();
  await loadResources(api);
  const sockets = new Set();
  const server = createServer((req, res) => {
    handle(api, staticDir, req, res).catch((e) => {
      console.error('[fake-api]', e);
      if (!res.headersSent) send(res, 500, { error: 'internal' });
    });
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, ok);
  });
  const actual = server.address().port;
  return {
    url: `http://${host}:${actual}`,
    port: actual,
    api,
    close: () =>
      new Promise((ok) => {
        for (const s of sockets) s.destroy();
        server.close(() => ok());
      }),
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const { values } = parseArgs({
    options: {
      port: { type: 'string', default: '3005' },
      host: { type: 'string', default: '127.0.0.1' },
      static: { type: 'string' },
    },
  });
  const running = await startFakeApi({
    port: Number(values.port),
    host: values.host,
    staticDir: values.static,
  });
  console.log(
    `fake API listening on ${running.url}${values.static ? ` serving ${resolve(values.static)}` : ''}`,
  );
  const stop = () => running.close().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}
