// Browser benchmark of the feedback capture's last step: a full-window selection over a
// 2560 × 1700 frame (a 1280 × 850 window at ratio 2) mapped, cropped and encoded as a PNG
// data URL, in Debian's Chromium. Not a test: it prints timings only (aim: under 500 ms).
//   node tests/bench/capture-crop.mjs [--runs 5]
import { createServer } from 'node:http';
import { mkdtemp, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const appDir = join(here, '../../_app');
const { values } = parseArgs({ options: { runs: { type: 'string', default: '5' } } });
const runs = Number(values.runs);

const esbuild = createRequire(join(appDir, 'package.json'))('esbuild');
const { chromium } = await import(join(here, '../node_modules/playwright-core/index.mjs'));

const bundle = await esbuild.build({
  stdin: {
    contents: `export { cropToPng, selectionToFrame } from './src/app/shell/feedback/capture';`,
    resolveDir: appDir,
    loader: 'ts',
  },
  bundle: true,
  format: 'iife',
  globalName: 'Capture',
  target: 'es2022',
  write: false,
});
const page = `<!doctype html><meta charset="utf-8"><script>${bundle.outputFiles[0].text}</script>`;
const server = createServer((_, res) =>
  res.writeHead(200, { 'content-type': 'text/html' }).end(page),
);
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));

const profile = await mkdtemp(join(tmpdir(), 'qv-bench-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  viewport: { width: 1280, height: 850 },
  args: [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ],
});

try {
  const tab = context.pages()[0] ?? (await context.newPage());
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  const times = [];
  for (let run = 1; run <= runs; run++) {
    const result = await tab.evaluate(() => {
      const { cropToPng, selectionToFrame } = globalThis.Capture;
      // A frame with the detail of a real page: gradients, text and noise.
      const frame = document.createElement('canvas');
      frame.width = 2560;
      frame.height = 1700;
      const ctx = frame.getContext('2d');
      const gradient = ctx.createLinearGradient(0, 0, 2560, 1700);
      gradient.addColorStop(0, '#f7f3ef');
      gradient.addColorStop(1, '#4b1d46');
      ctx.fillStyle = gradient;
      ctx.fillRect(0, 0, 2560, 1700);
      ctx.fillStyle = '#1d0f1c';
      ctx.font = '28px sans-serif';
      for (let y = 40; y < 1700; y += 44)
        ctx.fillText('Clientes, catálogo, estoque e vendas — '.repeat(4), 20, y);
      const noise = ctx.getImageData(0, 0, 2560, 200);
      for (let i = 0; i < noise.data.length; i += 4)
        noise.data[i] = (noise.data[i] + ((i * 2654435761) >>> 24)) & 0xff;
      ctx.putImageData(noise, 0, 0);
      const t = performance.now();
      const rect = selectionToFrame(
        { left: 0, top: 0, width: innerWidth, height: innerHeight },
        frame,
        { width: innerWidth, height: innerHeight },
      );
      const url = cropToPng(frame, rect);
      return { ms: performance.now() - t, rect, length: url.length };
    });
    times.push(result.ms);
    console.log(
      `run ${run}: crop ${result.rect.width} × ${result.rect.height} and PNG in ${result.ms.toFixed(0)} ms (${(result.length / 1024 / 1024).toFixed(2)} MiB data URL)`,
    );
  }
  times.sort((a, b) => a - b);
  console.log(`median ${times[times.length >> 1].toFixed(0)} ms over ${runs} runs`);
} finally {
  await context.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
