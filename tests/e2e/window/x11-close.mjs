// Closes a top-level window the way a window manager's close button does: a WM_DELETE_WINDOW
// client message sent to it over the X server's own protocol (the test display has no window
// manager, and WebDriver's "close window" skips the program's close path).
import { createConnection } from 'node:net';
import { readFileSync } from 'node:fs';

const pad4 = (n) => (4 - (n % 4)) % 4;

/** The MIT-MAGIC-COOKIE-1 of the display from the X authority file, or none. */
function cookieFor(display) {
  const file = process.env.XAUTHORITY;
  if (!file) return null;
  let data;
  try {
    data = readFileSync(file);
  } catch {
    return null;
  }
  let at = 0;
  const field = () => {
    const len = data.readUInt16BE(at + 0);
    const value = data.subarray(at + 2, at + 2 + len);
    at += 2 + len;
    return value;
  };
  while (at + 2 <= data.length) {
    at += 2; // family
    field(); // address
    const number = field().toString();
    const name = field().toString();
    const cookie = field();
    if (name === 'MIT-MAGIC-COOKIE-1' && (number === display || number === '')) return cookie;
  }
  return null;
}

/** One X connection that sends a request at a time and reads its answer. */
async function connect() {
  const match = /^:(\d+)/.exec(process.env.DISPLAY ?? '');
  if (!match) throw new Error(`no local X display in DISPLAY (${process.env.DISPLAY})`);
  const socket = createConnection(`/tmp/.X11-unix/X${match[1]}`);
  let buffer = Buffer.alloc(0);
  let waiting = null;
  socket.on('data', (chunk) => {
    buffer = Buffer.concat([buffer, chunk]);
    waiting?.();
  });
  socket.on('error', (error) => waiting?.(error));
  const take = async (n) => {
    while (buffer.length < n) {
      await new Promise((done, fail) => {
        waiting = (error) => {
          waiting = null;
          if (error) fail(error);
          else done();
        };
      });
    }
    const out = buffer.subarray(0, n);
    buffer = buffer.subarray(n);
    return out;
  };
  await new Promise((done, fail) => socket.once('connect', done).once('error', fail));

  const cookie = cookieFor(match[1]);
  const name = cookie ? Buffer.from('MIT-MAGIC-COOKIE-1') : Buffer.alloc(0);
  const auth = cookie ?? Buffer.alloc(0);
  const setup = Buffer.alloc(
    12 + name.length + pad4(name.length) + auth.length + pad4(auth.length),
  );
  setup.write('l', 0);
  setup.writeUInt16LE(11, 2);
  setup.writeUInt16LE(name.length, 6);
  setup.writeUInt16LE(auth.length, 8);
  name.copy(setup, 12);
  auth.copy(setup, 12 + name.length + pad4(name.length));
  socket.write(setup);
  const head = await take(8);
  const rest = await take(head.readUInt16LE(6) * 4);
  if (head[0] !== 1) throw new Error(`the X server refused the connection: ${rest.toString()}`);
  const vendorLength = rest.readUInt16LE(16);
  const formats = rest[21];
  const root = rest.readUInt32LE(32 + vendorLength + pad4(vendorLength) + formats * 8);

  /** Sends a request; gives the reply's bytes, or null for a request without one. */
  const request = async (bytes, replies = true) => {
    socket.write(bytes);
    if (!replies) return null;
    for (;;) {
      const packet = await take(32);
      if (packet[0] === 0) throw new Error(`X error ${packet[1]} for request ${bytes[0]}`);
      if (packet[0] === 1) return Buffer.concat([packet, await take(packet.readUInt32LE(4) * 4)]);
    }
  };
  const atom = async (text) => {
    const b = Buffer.alloc(8 + text.length + pad4(text.length));
    b[0] = 16; // InternAtom
    b.writeUInt16LE(b.length / 4, 2);
    b.writeUInt16LE(text.length, 4);
    b.write(text, 8);
    return (await request(b)).readUInt32LE(8);
  };
  const children = async (window) => {
    const b = Buffer.alloc(8);
    b[0] = 15; // QueryTree
    b.writeUInt16LE(2, 2);
    b.writeUInt32LE(window, 4);
    const reply = await request(b);
    return Array.from({ length: reply.readUInt16LE(16) }, (_, i) => reply.readUInt32LE(32 + i * 4));
  };
  const property = async (window, prop) => {
    const b = Buffer.alloc(24);
    b[0] = 20; // GetProperty, any type
    b.writeUInt16LE(6, 2);
    b.writeUInt32LE(window, 4);
    b.writeUInt32LE(prop, 8);
    b.writeUInt32LE(1024, 20);
    const reply = await request(b);
    const format = reply[1];
    return reply.subarray(32, 32 + reply.readUInt32LE(16) * (format / 8));
  };
  const clientMessage = async (window, type, words) => {
    const b = Buffer.alloc(44);
    b[0] = 25; // SendEvent to the window itself, no event mask
    b.writeUInt16LE(11, 2);
    b.writeUInt32LE(window, 4);
    b[12] = 33; // ClientMessage
    b[13] = 32;
    b.writeUInt32LE(window, 16);
    b.writeUInt32LE(type, 20);
    words.forEach((word, i) => b.writeUInt32LE(word, 24 + i * 4));
    await request(b, false);
    // A request with a reply: the event was handled by the server once it comes.
    const sync = Buffer.alloc(4);
    sync[0] = 43; // GetInputFocus
    sync.writeUInt16LE(1, 2);
    await request(sync);
  };
  return { root, atom, children, property, clientMessage, end: () => socket.end() };
}

/** Asks every top-level window titled `title` to close; gives how many were asked. */
export async function closeLikeWindowManager(title) {
  const x = await connect();
  try {
    const protocols = await x.atom('WM_PROTOCOLS');
    const deleteWindow = await x.atom('WM_DELETE_WINDOW');
    const wmName = await x.atom('WM_NAME');
    let asked = 0;
    for (const window of await x.children(x.root)) {
      if ((await x.property(window, wmName)).toString() !== title) continue;
      const offered = await x.property(window, protocols);
      const atoms = Array.from({ length: offered.length / 4 }, (_, i) =>
        offered.readUInt32LE(i * 4),
      );
      if (!atoms.includes(deleteWindow)) continue;
      await x.clientMessage(window, protocols, [deleteWindow, 0, 0, 0, 0]);
      asked++;
    }
    return asked;
  } finally {
    x.end();
  }
}
