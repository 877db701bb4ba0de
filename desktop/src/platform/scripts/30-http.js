// `__DESKTOP__.http.fetch`: sends through the host; the grant refuses it, so it rejects.
(() => {
  const api = window.__DESKTOP__;
  if (!api || api.http) return;
  const invoke = api.core.invoke;
  async function fetch(input, init = {}) {
    const request = new Request(input, init);
    const rid = await invoke('plugin:http|fetch', {
      clientConfig: { method: request.method, url: request.url, headers: [...request.headers], data: null },
    });
    const response = await invoke('plugin:http|fetch_send', { rid });
    const body = await invoke('plugin:http|fetch_read_body', { rid: response.rid });
    return new Response(new Uint8Array(body), { status: response.status, headers: response.headers });
  }
  Object.defineProperty(api, 'http', { value: Object.freeze({ fetch }), writable: false, enumerable: true });
})();
