// Benchmark of the stock position's local search and filter over 5,000 products:
// one keystroke re-filters every loaded product. Not a test: it prints timings only.
//   node tests/bench/stock-position.mjs [--count 5000] [--runs 5]
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const appDir = join(here, '../../_app');
const { values } = parseArgs({
  options: { count: { type: 'string', default: '5000' }, runs: { type: 'string', default: '5' } },
});
const count = Number(values.count);
const runs = Number(values.runs);

const esbuild = createRequire(join(appDir, 'package.json'))('esbuild');
const bundle = await esbuild.build({
  entryPoints: [join(appDir, 'src/app/catalog/stock/stock-rules.ts')],
  bundle: true,
  format: 'esm',
  platform: 'node',
  target: 'es2022',
  write: false,
});
const rules = await import(
  `data:text/javascript;base64,${Buffer.from(bundle.outputFiles[0].text).toString('base64')}`
);

const words = ['Farinha', 'Açúcar', 'Fermento', 'Café', 'Leite', 'Manteiga', 'Óleo', 'Sal'];
const products = Array.from({ length: count }, (_, i) => ({
  id: i + 1,
  name: `${words[i % words.length]} ${i} ${i % 3 ? 'integral' : 'refinado'}`,
  sku: `SKU-${String(i).padStart(5, '0')}`,
  barcode: String(7890000000000 + i),
  stock_quantity: i % 17,
  minimum_stock: 5,
}));

// What a user types, one keystroke at a time, then erases.
const typed = 'açúcar refinado';
const keystrokes = [...typed].map((_, i) => typed.slice(0, i + 1));
keystrokes.push(...keystrokes.slice(0, -1).reverse(), '');
const filters = ['all', 'low', 'out'];

const fmt = (ms) => `${ms.toFixed(3)} ms`;
for (let run = 1; run <= runs; run++) {
  let t = performance.now();
  const rows = rules.positionRows(products);
  const index = performance.now() - t;
  const times = [];
  for (const filter of filters) {
    for (const search of keystrokes) {
      t = performance.now();
      rules.visibleRows(rows, search, filter);
      times.push(performance.now() - t);
    }
  }
  times.sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(
    `run ${run}: ${count} products; index ${fmt(index)}; per keystroke mean ${fmt(mean)}, ` +
      `p95 ${fmt(times[Math.floor(times.length * 0.95)])}, max ${fmt(times.at(-1))} (${times.length} keystrokes)`,
  );
}
