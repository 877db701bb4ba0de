// `__DESKTOP__.log`: records go through `plugin:log|log`; listening is allowed but hears nothing.
(() => {
  const api = window.__DESKTOP__;
  if (!api || api.log) return;
  const invoke = api.core.invoke;
  const levels = { trace: 1, debug: 2, info: 3, warn: 4, error: 5 };
  const log = {};
  for (const [name, level] of Object.entries(levels)) {
    log[name] = (message, options = {}) => invoke('plugin:log|log', { level, message: String(message), ...options });
  }
  log.attachLogger = (handler) => api.event.listen('log://log', (event) => handler(event.payload));
  log.attachConsole = () =>
    log.attachLogger((record) => {
      const method = Object.keys(levels).find((name) => levels[name] === record.level) ?? 'log';
      (console[method] ?? console.log)(record.message);
    });
  Object.defineProperty(api, 'log', { value: Object.freeze(log), writable: false, enumerable: true });
})();
