// After the build: the chunks of the first screen join the page's module preloads. A start
// without a session then fetches the sign-in page beside the main bundle, all at once, instead of
// chunk by chunk once the router asks for it (each wave a round trip through the host's scheme).
// Its chunks are mostly the forms and the texts, which a signed-in start loads anyway.
// Usage: node scripts/preload-first-screen.mjs [dist folder]; needs `ng build --stats-json`.
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// The sign-in page, and what the root fetches at every start.
const FIRST_SCREEN = [
  'src/app/auth/login/login.component.ts',
  'src/app/core/routing/identity-overrides.ts',
];

/** The chunks the entries need, in the build's metafile, that `index` does not load yet. */
export function missingPreloads(metafile, entries, index) {
  const outputs = Object.entries(metafile.outputs);
  const needed = [];
  const todo = entries.map((entry) => {
    const start = outputs.find(([, output]) => output.entryPoint === entry);
    if (!start) throw new Error(`no chunk of ${entry} in the build`);
    return start[0];
  });
  const byName = new Map(outputs);
  while (todo.length) {
    const name = todo.shift();
    if (needed.includes(name) || index.includes(`"${name}"`)) continue;
    needed.push(name);
    for (const { path, kind } of byName.get(name)?.imports ?? []) {
      if (kind === 'import-statement' && path.endsWith('.js')) todo.push(path);
    }
  }
  return needed;
}

/** `index` with a module preload for each chunk, before its main script. */
export function withPreloads(index, chunks) {
  const links = chunks.map((name) => `<link rel="modulepreload" href="${name}">`).join('');
  const at = index.indexOf('<script src="main-');
  if (at < 0) throw new Error('no main script in index.html');
  return index.slice(0, at) + links + index.slice(at);
}

if (resolve(process.argv[1] ?? '') === fileURLToPath(import.meta.url)) {
  const dist = process.argv[2] ?? 'dist/frontend-angular';
  const metafile = JSON.parse(readFileSync(join(dist, 'browser-stats.json'), 'utf8'));
  const file = join(dist, 'browser/index.html');
  const index = readFileSync(file, 'utf8');
  const chunks = missingPreloads(metafile, FIRST_SCREEN, index);
  writeFileSync(file, withPreloads(index, chunks));
  console.log(`first screen: ${chunks.length} chunks preloaded`);
}
