// `__DESKTOP__.updater`: the update service's page API (the page itself uses the program's own commands).
(() => {
  const api = window.__DESKTOP__;
  if (!api || api.updater) return;
  const invoke = api.core.invoke;

  class Update {
    constructor(meta) {
      this.rid = meta.rid;
      this.available = meta.available;
      this.currentVersion = meta.currentVersion;
      this.version = meta.version;
      this.date = meta.date ?? undefined;
      this.body = meta.body ?? undefined;
      this.rawJson = meta.rawJson;
    }
    // The bridge does not stream, so progress is reported once the verified download is complete.
    async download(onEvent) {
      const { contentLength } = await invoke('plugin:updater|download', { rid: this.rid });
      onEvent?.({ event: 'Started', data: { contentLength } });
      onEvent?.({ event: 'Progress', data: { chunkLength: contentLength } });
      onEvent?.({ event: 'Finished' });
    }
    // Starts the installer; on success the program ends and this never settles.
    install() {
      return invoke('plugin:updater|install', { rid: this.rid });
    }
    async downloadAndInstall(onEvent) {
      await this.download(onEvent);
      return this.install();
    }
    close() {
      return invoke('plugin:resources|close', { rid: this.rid });
    }
  }

  async function check(options = {}) {
    const args = {};
    if (options.headers) args.headers = [...new Headers(options.headers)];
    if (options.timeout) args.timeout = options.timeout;
    const meta = await invoke('plugin:updater|check', args);
    return meta ? new Update(meta) : null;
  }

  Object.defineProperty(api, 'updater', { value: Object.freeze({ check, Update }), writable: false, enumerable: true });
})();
