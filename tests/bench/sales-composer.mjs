// Benchmark of the sales composer's arithmetic: `calculate` plus `onlineInput` (totals, the
// overall discount spread and the notes) for one operation of 500 lines. Target: under 1 ms.
// Not a test: it prints timings only.
//   node tests/bench/sales-composer.mjs [--lines 500] [--runs 2000]
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const appDir = join(here, '../../_app');
const { values } = parseArgs({
  options: { lines: { type: 'string', default: '500' }, runs: { type: 'string', default: '2000' } },
});
const count = Number(values.lines);
const runs = Number(values.runs);

const esbuild = createRequire(join(appDir, 'package.json'))('esbuild');
const bundle = await esbuild.build({
  entryPoints: [join(appDir, 'src/app/sales/composer/composer-math.ts')],
  bundle: true,
  format: 'esm',
  platform: 'node',
  target: 'es2022',
  write: false,
});
const url = `data:text/javascript;base64,${Buffer.from(bundle.outputFiles[0].text).toString('base64')}`;
const { calculate, onlineInput } = await import(url);

const lines = Array.from({ length: count }, (_, i) => ({
  catalogItemId: i % 7 === 0 ? -(i + 1) : i + 1,
  catalogKind: i % 5 === 0 ? 'service' : 'product',
  name: `Item ${i}`,
  sku: `SKU-${i}`,
  unit: 'un',
  quantity: 1 + (i % 9),
  unitPrice: 3.33 + (i % 40) * 1.17,
  discountPercent: i % 4 === 0 ? 7.5 : 0,
  discountAmount: i % 6 === 0 ? 0.35 : 0,
  totalPrice: 0,
  availableStock: 10,
  maxDiscountPercent: null,
  minPrice: null,
}));
const base = {
  id: 'bench',
  kind: 'sales',
  number: 'VEN-0001',
  customer: { id: 1, name: 'Ana' },
  walkIn: false,
  seller: { id: 5, name: 'Ana', email: '', role: '', isSelf: true },
  lines,
  globalDiscount: 4.5,
  shipping: 19.9,
  shippingType: 'cif',
  dueDate: '2026-12-20',
  fiscalType: 'nfe',
  fiscalTaxId: '123',
  fiscalNotes: '',
  additionalSeller: { id: 9, name: 'Bruno', email: '' },
  paymentMethod: 'pix',
  cashReceived: 0,
  splitPayment: true,
  payments: [
    { id: 'a', method: 'pix', amount: 100 },
    { id: 'b', method: 'cash', amount: 50, cashReceived: 60 },
  ],
  notes: 'Entregar cedo',
};

// A new operation object each run: totals are kept per object, so this measures the real work.
const times = [];
for (let run = 0; run < runs; run++) {
  const op = { ...base, shipping: base.shipping + (run % 3) };
  const start = performance.now();
  calculate(op);
  onlineInput(op);
  times.push(performance.now() - start);
}
times.sort((a, b) => a - b);
const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(3);
console.log(
  `calculate + onlineInput, ${count} lines, ${runs} runs: median ${at(0.5)} ms, p95 ${at(0.95)} ms, max ${at(1)} ms`,
);
