// The command bridge: every call carries this run's key and is answered once by the host.
(() => {
  if (window.__DESKTOP_INTERNALS__) return;
  const key = '__QUORVANTA_INVOKE_KEY__';
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.quorvanta;
  const post = channel ? channel.postMessage.bind(channel) : null;
  const callbacks = new Map();
  let nextId = 1;

  const wellFormed = (_, value) =>
    typeof value === 'string' && typeof value.toWellFormed === 'function' ? value.toWellFormed() : value;

  function invoke(cmd, args = {}, options = {}) {
    if (!post) return Promise.reject('the host bridge is not available');
    let message;
    try {
      // Only plain JSON travels: a value that cannot be written as JSON fails here, not in the host.
      // A lone surrogate (a text cut inside an emoji) travels as U+FFFD: the host reads only
      // well-formed text.
      message = JSON.stringify({ key, cmd: String(cmd), args: args ?? {}, options: options ?? {} }, wellFormed);
    } catch (error) {
      return Promise.reject(`invalid args for command ${cmd}: ${error && error.message ? error.message : error}`);
    }
    return post(message).then(
      (text) => JSON.parse(text),
      (error) => {
        throw error && typeof error.message === 'string' ? error.message : String(error);
      },
    );
  }

  function transformCallback(callback, once = false) {
    const id = nextId++;
    callbacks.set(id, (payload) => {
      if (once) callbacks.delete(id);
      if (callback) callback(payload);
    });
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  function runCallback(id, payload) {
    const callback = callbacks.get(id);
    if (callback) callback(payload);
  }

  function convertFileSrc(filePath, protocol = 'asset') {
    return `${protocol}://localhost/${encodeURIComponent(filePath)}`;
  }

  Object.defineProperty(window, '__DESKTOP_INTERNALS__', {
    value: Object.freeze({ invoke, transformCallback, unregisterCallback, runCallback, callbacks, convertFileSrc }),
    configurable: false,
    enumerable: false,
    writable: false,
  });
})();
