import { test } from 'node:test';
import assert from 'node:assert/strict';
import { inflateSync } from 'node:zlib';
import { invoke, poll, startWindow } from './harness.mjs';

const prefix = 'data:image/png;base64,';

// Decodes the 8-bit RGBA, non-interlaced PNG the host writes; anything else fails the test.
function decodePng(bytes) {
  assert.deepEqual(
    [...bytes.subarray(0, 8)],
    [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a],
    'PNG signature',
  );
  let width = 0;
  let height = 0;
  const idat = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.deepEqual(
        [data[8], data[9], data[12]],
        [8, 6, 0],
        'bit depth 8, colour type 6, not interlaced',
      );
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * 4;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 4 ? pixels[y * stride + x - 4] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? pixels[(y - 1) * stride + x - 4] : 0;
      const p = a + b - c;
      const paeth =
        Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c)
          ? a
          : Math.abs(p - b) <= Math.abs(p - c)
            ? b
            : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      assert.notEqual(predictor, undefined, `filter ${filter}`);
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return {
    width,
    height,
    at: (x, y) => [...pixels.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)],
  };
}

test('the capture is a PNG data URL of the window as the page shows it', async () => {
  const window = await startWindow();
  try {
    await poll(
      () => window.execute('return document.querySelector("app-root")?.children.length ?? 0;'),
      {
        message: 'the page to render',
      },
    );
    // Four solid quadrants over everything the page shows.
    await window.execute(`
      const cover = document.createElement('div');
      cover.style.cssText = 'position:fixed;inset:0;z-index:2147483647;display:grid;grid-template:1fr 1fr/1fr 1fr';
      for (const colour of ['#ff0000', '#00ff00', '#0000ff', '#ffffff']) {
        const cell = document.createElement('div');
        cell.style.background = colour;
        cover.append(cell);
      }
      document.body.append(cover);`);
    const view = await window.execute(
      'return { width: Math.round(innerWidth * devicePixelRatio), height: Math.round(innerHeight * devicePixelRatio) };',
    );

    // The first frames after a change may still be on their way: wait until the cover shows.
    let url = '';
    const png = await poll(
      async () => {
        const result = await invoke(window, 'capture_window_screenshot');
        assert.ok(result.ok, result.error);
        url = result.value;
        const image = decodePng(Buffer.from(url.slice(prefix.length), 'base64'));
        return image.at(image.width - 1, image.height - 1).join() === '255,255,255,255' &&
          image.at(0, 0).join() === '255,0,0,255'
          ? image
          : null;
      },
      { message: 'the colours in the capture' },
    );

    assert.ok(url.startsWith(prefix));
    const base64 = url.slice(prefix.length);
    assert.equal(base64.length % 4, 0);
    assert.match(base64, /^[A-Za-z0-9+/]+={0,2}$/);

    assert.deepEqual({ width: png.width, height: png.height }, view);
    const { width: w, height: h } = png;
    for (const [x, y, colour] of [
      [w / 4, h / 4, [255, 0, 0, 255]],
      [(3 * w) / 4, h / 4, [0, 255, 0, 255]],
      [w / 4, (3 * h) / 4, [0, 0, 255, 255]],
      [(3 * w) / 4, (3 * h) / 4, [255, 255, 255, 255]],
      [w - 1, 0, [0, 255, 0, 255]],
      [0, h - 1, [0, 0, 255, 255]],
    ]) {
      assert.deepEqual(
        png.at(Math.floor(x), Math.floor(y)),
        colour,
        `pixel at ${Math.floor(x)},${Math.floor(y)}`,
      );
    }
  } finally {
    await window.stop();
    window.profile.remove();
  }
});
