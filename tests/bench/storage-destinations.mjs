// Benchmark of the move dialog's allowed destinations: 5,000 folders nested 50 deep, the
// item being moved a folder near the top. Not a test: it prints timings only.
//   node tests/bench/storage-destinations.mjs [--folders 5000] [--depth 50] [--runs 20]
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const appDir = join(here, '../../_app');
const { values } = parseArgs({
  options: {
    folders: { type: 'string', default: '5000' },
    depth: { type: 'string', default: '50' },
    runs: { type: 'string', default: '20' },
  },
});
const count = Number(values.folders);
const depth = Number(values.depth);
const runs = Number(values.runs);

const esbuild = createRequire(join(appDir, 'package.json'))('esbuild');
const bundle = await esbuild.build({
  entryPoints: [join(appDir, 'src/app/storage/folder-tree.ts')],
  bundle: true,
  format: 'esm',
  target: 'es2022',
  write: false,
});
const { allowedDestinations } = await import(
  'data:text/javascript;base64,' + Buffer.from(bundle.outputFiles[0].text).toString('base64')
);

// count / depth chains, each depth folders deep; listed deepest first so parents come late.
const folders = [];
const chains = Math.ceil(count / depth);
for (let c = 0; c < chains; c++) {
  for (let d = 0; d < depth && folders.length < count; d++) {
    folders.push({
      id: `c${c}-${d}`,
      original_name: `Pasta ${c}.${d}`,
      is_folder: true,
      folder_id: d ? `c${c}-${d - 1}` : null,
    });
  }
}
folders.reverse();

const times = [];
let offered = 0;
for (let run = 0; run < runs; run++) {
  const start = performance.now();
  offered = allowedDestinations(folders, 'c0-1').length;
  times.push(performance.now() - start);
}
times.sort((a, b) => a - b);
const ms = (t) => `${t.toFixed(2)} ms`;
console.log(
  `allowed destinations of ${folders.length} folders, ${depth} deep: ${offered} offered; ` +
    `median ${ms(times[Math.floor(times.length / 2)])}, best ${ms(times[0])}, worst ${ms(times.at(-1))} (${runs} runs)`,
);
