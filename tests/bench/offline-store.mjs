// Browser benchmark of the offline store: seal and store 1,000 cached answers of about 2 kB,
// then read them back, in Debian's Chromium. Not a test: it prints timings only.
//   node tests/bench/offline-store.mjs [--count 1000] [--runs 3]
import { createServer } from 'node:http';
import { mkdtemp, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const appDir = join(here, '../../_app');
const { values } = parseArgs({
  options: {
    count: { type: 'string', default: '1000' },
    runs: { type: 'string', default: '3' },
  },
});
const count = Number(values.count);
const runs = Number(values.runs);

const esbuild = createRequire(join(appDir, 'package.json'))('esbuild');
const { chromium } = await import(join(here, '../node_modules/playwright-core/index.mjs'));

const bundle = await esbuild.build({
  entryPoints: [join(appDir, 'src/app/core/offline/offline-engine.ts')],
  bundle: true,
  format: 'iife',
  globalName: 'OfflineStore',
  target: 'es2022',
  write: false,
});
const page = `<!doctype html><meta charset="utf-8"><script>${bundle.outputFiles[0].text}</script>`;

// Loopback origin: a secure context, so IndexedDB and WebCrypto behave as in the app.
const server = createServer((_, res) =>
  res.writeHead(200, { 'content-type': 'text/html' }).end(page),
);
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://127.0.0.1:${server.address().port}/`;

const profile = await mkdtemp(join(tmpdir(), 'qv-bench-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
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
  await tab.goto(origin);
  for (let run = 1; run <= runs; run++) {
    const result = await tab.evaluate(async (n) => {
      const { putCachedResponse, getCachedResponse, wipeAll } = globalThis.OfflineStore;
      await wipeAll();
      const row = (i) => ({
        id: i,
        name: `Cliente ${i} — São João`,
        note: 'x'.repeat(1_900),
      });
      const keys = Array.from({ length: n }, (_, i) => `owner:10:/api/v1/customers/${i}:""`);
      let t = performance.now();
      await Promise.all(
        keys.map((key, i) =>
          putCachedResponse({
            key,
            ownerId: 'owner',
            organizationId: '10',
            data: row(i),
            status: 200,
            updatedAt: Date.now(),
          }),
        ),
      );
      const writeConcurrent = performance.now() - t;
      t = performance.now();
      const read = await Promise.all(keys.map((key) => getCachedResponse(key)));
      const readConcurrent = performance.now() - t;
      if (read.some((e, i) => e?.data?.id !== i)) throw new Error('read back wrong data');
      t = performance.now();
      for (let i = 0; i < n; i++)
        await putCachedResponse({
          key: keys[i],
          ownerId: 'owner',
          organizationId: '10',
          data: row(i),
          status: 200,
          updatedAt: Date.now(),
        });
      const writeSequential = performance.now() - t;
      t = performance.now();
      for (const key of keys) await getCachedResponse(key);
      const readSequential = performance.now() - t;
      return {
        writeConcurrent,
        readConcurrent,
        writeSequential,
        readSequential,
      };
    }, count);
    const fmt = (ms) => `${ms.toFixed(0)} ms (${((ms * 1000) / count).toFixed(0)} µs/answer)`;
    console.log(
      `run ${run}: ${count} answers of ~2 kB — write ‖ ${fmt(result.writeConcurrent)}, read ‖ ${fmt(result.readConcurrent)}, ` +
        `write one by one ${fmt(result.writeSequential)}, read one by one ${fmt(result.readSequential)}`,
    );
  }
} finally {
  await context.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
