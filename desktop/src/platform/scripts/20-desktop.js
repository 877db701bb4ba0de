// The public page API: thin wrappers over the built-in commands.
(() => {
  if (window.__DESKTOP__) return;
  const internals = window.__DESKTOP_INTERNALS__;
  const invoke = internals.invoke;
  const snake = (name) => name.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`);
  // `module.someCommand(args)` calls `plugin:module|some_command`.
  const commands = (module, extra = {}) =>
    new Proxy(extra, {
      get(target, name) {
        if (name in target || typeof name !== 'string' || name === 'then') return target[name];
        return (args = {}) => invoke(`plugin:${module}|${snake(name)}`, args);
      },
    });

  class LogicalSize {
    constructor(width, height) {
      this.type = 'Logical';
      this.width = width;
      this.height = height;
    }
  }
  class PhysicalSize {
    constructor(width, height) {
      this.type = 'Physical';
      this.width = width;
      this.height = height;
    }
    toLogical(scale) {
      return new LogicalSize(this.width / scale, this.height / scale);
    }
  }

  const event = commands('event', {
    listen: (eventName, handler) =>
      invoke('plugin:event|listen', { event: eventName, handler: internals.transformCallback(handler) }).then(
        (id) => () => invoke('plugin:event|unlisten', { event: eventName, eventId: id }),
      ),
    emit: (eventName, payload) => invoke('plugin:event|emit', { event: eventName, payload }),
  });

  const currentWindow = () => commands('window', { label: 'main' });

  const api = {
    app: commands('app', {
      getVersion: () => invoke('plugin:app|version'),
      getName: () => invoke('plugin:app|name'),
      getIdentifier: () => invoke('plugin:app|identifier'),
    }),
    core: Object.freeze({
      invoke,
      transformCallback: internals.transformCallback,
      convertFileSrc: internals.convertFileSrc,
      isDesktop: () => true,
    }),
    dpi: Object.freeze({ LogicalSize, PhysicalSize }),
    event,
    image: commands('image'),
    menu: commands('menu'),
    mocks: Object.freeze({}),
    path: commands('path'),
    tray: commands('tray'),
    webview: commands('webview'),
    webviewWindow: Object.freeze({ getCurrentWebviewWindow: currentWindow }),
    window: Object.freeze({ getCurrentWindow: currentWindow }),
  };
  Object.defineProperty(window, '__DESKTOP__', { value: api, configurable: false, enumerable: false, writable: false });
})();
