// The web view keeps no cookies for our own scheme, so document.cookie is backed by local
// storage on the page's origin, with the usual semantics (path, expiry, deletion).
(() => {
  if (location.protocol !== 'quorvanta:') return;
  const storeKey = 'quorvanta.host.cookie_jar';
  const storage = (() => {
    try {
      return window.localStorage;
    } catch {
      return null;
    }
  })();

  const read = () => {
    try {
      const jar = JSON.parse(storage?.getItem(storeKey) ?? '[]');
      return Array.isArray(jar) ? jar.filter((c) => c && typeof c.name === 'string' && typeof c.path === 'string') : [];
    } catch {
      return [];
    }
  };
  const write = (jar) => {
    try {
      storage?.setItem(storeKey, JSON.stringify(jar));
    } catch {
      // Storage full or unavailable: the cookie is lost, as a browser would drop it.
    }
  };
  const alive = (jar, now) => jar.filter((c) => c.expires === null || c.expires > now);

  const pathMatches = (requestPath, cookiePath) =>
    requestPath === cookiePath ||
    (requestPath.startsWith(cookiePath) && (cookiePath.endsWith('/') || requestPath[cookiePath.length] === '/'));

  const defaultPath = () => {
    const path = location.pathname || '/';
    const slash = path.lastIndexOf('/');
    return slash <= 0 ? '/' : path.slice(0, slash);
  };

  function parse(text) {
    const [pair, ...attributes] = String(text).split(';');
    const eq = pair.indexOf('=');
    const name = (eq < 0 ? '' : pair.slice(0, eq)).trim();
    const value = (eq < 0 ? pair : pair.slice(eq + 1)).trim();
    const cookie = { name, value, path: defaultPath(), expires: null };
    let maxAge = null;
    for (const attribute of attributes) {
      const at = attribute.indexOf('=');
      const key = (at < 0 ? attribute : attribute.slice(0, at)).trim().toLowerCase();
      const arg = at < 0 ? '' : attribute.slice(at + 1).trim();
      if (key === 'path' && arg.startsWith('/')) cookie.path = arg;
      else if (key === 'max-age' && /^-?\d+$/.test(arg)) maxAge = Number(arg);
      else if (key === 'expires') {
        const when = Date.parse(arg);
        if (!Number.isNaN(when)) cookie.expires = when;
      }
    }
    if (maxAge !== null) cookie.expires = maxAge <= 0 ? 0 : Date.now() + maxAge * 1000;
    return cookie;
  }

  Object.defineProperty(Document.prototype, 'cookie', {
    configurable: true,
    enumerable: true,
    get() {
      const now = Date.now();
      const jar = read();
      const live = alive(jar, now);
      if (live.length !== jar.length) write(live);
      const here = location.pathname || '/';
      return live
        .filter((c) => pathMatches(here, c.path))
        .sort((a, b) => b.path.length - a.path.length || a.created - b.created)
        .map((c) => (c.name ? `${c.name}=${c.value}` : c.value))
        .join('; ');
    },
    set(text) {
      const cookie = parse(text);
      if (!cookie.name && !cookie.value) return;
      const now = Date.now();
      const jar = alive(read(), now);
      const index = jar.findIndex((c) => c.name === cookie.name && c.path === cookie.path);
      cookie.created = index >= 0 ? jar[index].created : now;
      if (index >= 0) jar.splice(index, 1);
      if (cookie.expires === null || cookie.expires > now) jar.push(cookie);
      write(jar);
    },
  });
})();
