// A working day in the real window: signed in against the fake API, the program goes through
// every area in turn (lists, searches, record pages, dialogs, the sales composer with several
// tabs, settings, files) for ROUNDS rounds, in place as a user moves (the router, no reload).
// After the first round and after the last it prints the PSS of every process, the page's DOM
// nodes, the event listeners still attached and the script heap where the engine reports it.
// Not a test: it prints figures only. Needs the test build (desktop/build-e2e) and Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" node tests/bench/working-day.mjs [--rounds 20]
// On a machine where other tests run, their fake API (port 3005) or their stand-ins for the beta
// and production servers (39101, 39102) would answer this program too, and a 401 of theirs ends
// its session. A test build of its own avoids them: e2e_options of tools/lib.sh with
// QV_API_LOCAL=http://localhost:3015, QV_API_BETA=http://127.0.0.1:39111 and
// QV_API_PRODUCTION=http://127.0.0.1:39112, built into desktop/build-e2e-3015, then
//   QV_E2E_BINARY=$PWD/desktop/build-e2e-3015/quorvanta node tests/bench/working-day.mjs --port 3015
// `--engine chromium` goes through the same round in Chromium (the host's bridge stood in for, the
// fake API on a free port), where the engine can be asked to collect first: it prints the script
// heap still used after a forced collection, and which kinds of object grew between the heap
// snapshots after round 1 and after the last. A heap that stays level there while the window's
// PSS grows is the engine's own (compiled code, collector slack), not objects the page keeps.
import { parseArgs } from 'node:util';
import { setTimeout as sleep } from 'node:timers/promises';

import { startFakeApi } from '../fake-api/server.mjs';
import { ACCOUNTS } from '../fake-api/resources/auth.mjs';
import { poll, startWindow } from '../e2e/window/harness.mjs';
import { launchBrowser, startApp, untilPath } from '../e2e/browser/harness.mjs';
import { processes, programPid } from './window-memory.mjs';

const { values } = parseArgs({
  options: {
    rounds: { type: 'string', default: '20' },
    settle: { type: 'string', default: '10' },
    port: { type: 'string', default: '3005' },
    areas: { type: 'string' },
    engine: { type: 'string', default: 'window' },
  },
});
const rounds = Number(values.rounds);
const MIN_STEP_MS = 150;
const org = '/u/0/org/0';

// One screen change each: `go` moves the router to a path, `click` presses the element that
// `css` (and the start of its text) finds, `type` writes into a field; then the step waits for
// `ready` (and the path, when it names one).
const go = (path, ready) => ({ go: path, path, ready });
const click = (css, text, ready, path) => ({ click: css, text, ready, path });
const type = (css, value, ready) => ({ type: css, value, ready });
const dialog = (opener, text) => [
  click(opener, text, '.dialog-card'),
  click('.dialog-card .dialog-close', undefined, 'body:not(:has(.dialog-card))'),
];
// A row's detail drawer and its edit form, each opened and closed.
const row = (host, edit) => [
  click(`${host} tbody tr button`, '↗', '.drawer-panel'),
  click('.drawer-backdrop', undefined, 'body:not(:has(.drawer-panel))'),
  ...(edit === 'dialog'
    ? [
        click(`${host} tbody tr button[title=Editar]`, undefined, '.dialog-card'),
        click('.dialog-card .dialog-close', undefined, 'body:not(:has(.dialog-card))'),
      ]
    : []),
];
const search = (host) => [
  type(`${host} app-registry-search input`, 'a', `${host} tbody`),
  type(`${host} app-registry-search input`, '', `${host} tbody tr`),
];
const settings = ['members', 'roles', 'modules', 'security', 'audit', 'preferences', 'storage'];

// The areas of one round, in order; `--areas` picks some of them (to find which one keeps memory).
const areas = {
  customers: [
    go(`${org}/dashboard`, 'app-dashboard'),
    go(`${org}/customers`, 'app-customer-registry tbody tr'),
    ...search('app-customer-registry'),
    ...dialog('app-customer-registry button', '↑ Importar'),
    ...row('app-customer-registry', 'dialog'),
    go(`${org}/customers/1/customers`, 'app-customer-page input'),
    go(`${org}/customers/1/addresses`, 'app-customer-page'),
    go(`${org}/customers/1/notes`, 'app-customer-page'),
    go(`${org}/customers/new`, 'app-customer-page input'),
    // Its header stays busy (no list is loaded on this section).
    { ...go(`${org}/customers/categories`, 'app-customers'), busy: true },
  ],
  suppliers: [
    go(`${org}/suppliers`, 'app-supplier-registry tbody tr'),
    ...search('app-supplier-registry'),
    ...row('app-supplier-registry'),
    go(`${org}/suppliers/1/general`, 'app-supplier-page input'),
    go(`${org}/suppliers/1/contacts`, 'app-supplier-page'),
  ],
  catalog: [
    go(`${org}/products`, 'app-catalog-registry tbody tr'),
    ...search('app-catalog-registry'),
    ...dialog('app-catalog-registry button', 'Novo produto'),
    ...row('app-catalog-registry'),
    go(`${org}/products/1`, 'app-catalog-item-page input'),
    go(`${org}/products/categories`, 'app-products'),
    go(`${org}/services`, 'app-catalog-registry tbody tr'),
    go(`${org}/stock`, 'app-stock-position'),
    ...dialog('app-stock-position button', 'Movimentar'),
  ],
  files: [
    go(`${org}/storage`, 'app-storage-entries .entry'),
    ...dialog('app-storage-toolbar button', 'Nova pasta'),
  ],
  sales: [
    go('/preview/sales', '.composer-search--items input'),
    click('app-composer-tabs .composer-tab--new', undefined, '.composer-tab:nth-of-type(2)'),
    click('app-composer-tabs .composer-tab--new', undefined, '.composer-tab:nth-of-type(3)'),
    click(
      'app-composer-tabs .composer-tab',
      undefined,
      '.composer-tab:first-of-type[aria-selected=true]',
    ),
    click(
      'app-composer-tabs .composer-tab:last-of-type .composer-tab__close',
      undefined,
      'app-composer-tabs',
    ),
    click(
      'app-composer-tabs .composer-tab:last-of-type .composer-tab__close',
      undefined,
      'app-composer-tabs',
    ),
  ],
  settings: [
    go(`${org}/settings/general`, 'app-settings-general'),
    ...settings.map((section) => go(`${org}/settings/${section}`, 'app-settings')),
    go(`${org}/profile`, 'app-profile'),
  ],
};
const round = (values.areas?.split(',') ?? Object.keys(areas)).flatMap((name) => {
  if (!areas[name]) throw new Error(`no area ${name}: ${Object.keys(areas).join(', ')}`);
  return areas[name];
});

// Runs one step in the page and waits, frame by frame, until it has happened.
const STEP = `
  const step = args[0];
  const find = (css, text) =>
    [...document.querySelectorAll(css)].find((e) => !text || e.textContent.trim().startsWith(text));
  const until = async (check, what) => {
    const end = performance.now() + 20000;
    for (;;) {
      const found = check();
      if (found) return found;
      if (performance.now() > end)
        throw new Error(
          \`no \${what} at \${location.pathname}: \${document.querySelector('main')?.innerText.slice(0, 300)}\`,
        );
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 10)));
    }
  };
  if (step.go) {
    history.pushState(null, '', step.go);
    dispatchEvent(new PopStateEvent('popstate', { state: null }));
  }
  if (step.click) (await until(() => find(step.click, step.text), step.click)).click();
  if (step.type) {
    const field = await until(() => find(step.type), step.type);
    field.value = step.value;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }
  await until(() => (!step.path || location.pathname === step.path) && find(step.ready), step.ready);
  // Whatever the step started (answers, a search's pause) ends before the next.
  await until(
    () => step.busy || !document.querySelector('[aria-busy=true]'),
    'end of ' + document.querySelector('[aria-busy=true]')?.outerHTML.slice(0, 120),
  );
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));`;

// Counts the listeners added and not removed since it was installed, per live target.
const COUNT_LISTENERS = `
  if (window.__listeners) return;
  const live = new WeakMap();
  const counter = { count: 0 };
  // A target that is collected takes its listeners with it.
  const gone = new FinalizationRegistry((held) => {
    counter.count -= held.count;
    for (const [kind, n] of held.kinds) kinds.set(kind, kinds.get(kind) - n);
  });
  const add = EventTarget.prototype.addEventListener;
  const remove = EventTarget.prototype.removeEventListener;
  const key = (type, options) =>
    type + '|' + (typeof options === 'boolean' ? options : !!options?.capture);
  const kinds = new Map();
  const kindOf = (target, type) =>
    type + ' on ' + (target === window ? 'window' : target === document ? 'document' :
      target.nodeName?.toLowerCase() ?? target.constructor?.name);
  const change = (target, by, type) => {
    counter.count += by;
    const held = live.get(target).held;
    held.count += by;
    const kind = kindOf(target, type);
    held.kinds.set(kind, (held.kinds.get(kind) ?? 0) + by);
    kinds.set(kind, (kinds.get(kind) ?? 0) + by);
  };
  counter.kinds = kinds;
  EventTarget.prototype.addEventListener = function (type, listener, options) {
    if (listener) {
      let entry = live.get(this);
      if (!entry) {
        entry = { sets: new Map(), held: { count: 0, kinds: new Map() } };
        live.set(this, entry);
        gone.register(this, entry.held);
      }
      const k = key(type, options);
      const set = entry.sets.get(k) ?? new Set();
      entry.sets.set(k, set);
      if (!set.has(listener)) {
        set.add(listener);
        change(this, 1, type);
        options?.signal?.addEventListener('abort', () => this.removeEventListener(type, listener, options));
      }
    }
    return add.call(this, type, listener, options);
  };
  EventTarget.prototype.removeEventListener = function (type, listener, options) {
    if (live.get(this)?.sets.get(key(type, options))?.delete(listener)) change(this, -1, type);
    return remove.call(this, type, listener, options);
  };
  window.__listeners = counter;`;

const PAGE_FIGURES = `
  const heap = performance.memory?.usedJSHeapSize;
  return {
    nodes: document.getElementsByTagName('*').length,
    listeners: window.__listeners?.count ?? null,
    kinds: Object.fromEntries(window.__listeners?.kinds ?? []),
    heap: heap === undefined ? null : heap / 1048576,
  };`;

// The kinds of listener (event and target) that more of are attached than after the first round.
function grown(first, last) {
  return Object.entries(last.kinds)
    .map(([kind, n]) => [kind, n - (first.kinds[kind] ?? 0)])
    .filter(([, more]) => more > 0)
    .sort((a, b) => b[1] - a[1])
    .map(([kind, more]) => `${kind} +${more}`)
    .join(', ');
}

const report = (label, { total, each, nodes, listeners, heap }) =>
  console.log(
    `${label}: ${total === null ? '' : `PSS ${total.toFixed(0)} MiB (${each}); `}DOM nodes ${nodes}; ` +
      `listeners added since the first screen and still attached ${listeners}; ` +
      `script heap ${heap === null ? 'not reported' : `${heap.toFixed(1)} MiB`}`,
  );

// The real window: PSS of every process, the page's own figures.
async function windowDay() {
  const fake = await startFakeApi({ port: Number(values.port) });
  const window = await startWindow();
  await poll(() => window.execute('return !!document.querySelector("app-password-field input");'), {
    timeout: 60000,
    message: 'the sign-in form',
  });
  // The form may still be drawn anew while its page settles.
  await poll(async () => {
    await window.type('input[type=email]', ACCOUNTS.member.email);
    await window.type('app-password-field input', ACCOUNTS.member.password);
    await window.click('button[type=submit]');
    return true;
  });
  await poll(() => window.url().then((u) => u.includes(`${org}/dashboard`)), {
    timeout: 60000,
    message: 'the home page',
  });
  await window.settled();
  const pid = programPid(window.profile);
  return {
    fake,
    run: (body, args) => window.run(body, args),
    async figures(label) {
      // Time for the engine's own collection and for timers that end by themselves.
      await sleep(Number(values.settle) * 1000);
      const page = await window.execute(PAGE_FIGURES);
      const procs = processes(pid);
      const total = procs.reduce((sum, p) => sum + p.mib, 0);
      const each = procs.map((p) => `${p.name} ${p.mib.toFixed(0)}`).join(', ');
      report(label, { total, each, ...page });
      return { total, ...page };
    },
    async close() {
      await window.stop();
      window.profile.remove();
      await fake.close();
    },
  };
}

// Object counts and sizes by kind in a heap snapshot of the engine.
function heapKinds(text) {
  const { snapshot, nodes, strings } = JSON.parse(text);
  const fields = snapshot.meta.node_fields;
  const types = snapshot.meta.node_types[0];
  const [type, name, size] = ['type', 'name', 'self_size'].map((f) => fields.indexOf(f));
  const kinds = new Map();
  for (let i = 0; i < nodes.length; i += fields.length) {
    const t = types[nodes[i + type]];
    const kind =
      t === 'object' || t === 'native' ? strings[nodes[i + name]].slice(0, 60) : `(${t})`;
    const entry = kinds.get(kind) ?? { count: 0, size: 0 };
    entry.count++;
    entry.size += nodes[i + size];
    kinds.set(kind, entry);
  }
  return kinds;
}

// Chromium: the script heap after a forced collection, and a heap snapshot per reading.
async function chromiumDay() {
  const fake = await startApp();
  const browser = await launchBrowser({ desktop: true });
  const { page } = browser;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.enable');
  await page.goto(`${fake.url}/auth/login`);
  await page.fill('input[type=email]', ACCOUNTS.member.email);
  await page.fill('app-password-field input', ACCOUNTS.member.password);
  await page.click('button[type=submit]');
  await untilPath(page, `${org}/dashboard`, { timeout: 60000 });
  const snapshot = async () => {
    const chunks = [];
    const add = ({ chunk }) => chunks.push(chunk);
    cdp.on('HeapProfiler.addHeapSnapshotChunk', add);
    await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
    cdp.off('HeapProfiler.addHeapSnapshotChunk', add);
    return heapKinds(chunks.join(''));
  };
  let firstKinds = null;
  return {
    fake,
    run: (body, args) =>
      page.evaluate(
        ([code, values]) =>
          new Function('args', `return (async () => { ${code} })();`)(values).then(
            (value) => ({ ok: true, value }),
            (error) => ({ ok: false, error: String(error?.message ?? error) }),
          ),
        [body, args],
      ),
    async figures(label) {
      await sleep(Number(values.settle) * 1000);
      for (let i = 0; i < 3; i++) await cdp.send('HeapProfiler.collectGarbage');
      const { usedSize } = await cdp.send('Runtime.getHeapUsage');
      const shown = await page.evaluate(`(() => { ${PAGE_FIGURES} })()`);
      const figures = { ...shown, heap: usedSize / 1048576, total: null };
      report(label, figures);
      const kinds = await snapshot();
      if (!firstKinds) firstKinds = kinds;
      else {
        const grown = [...kinds]
          .map(([kind, { count, size }]) => [
            kind,
            count - (firstKinds.get(kind)?.count ?? 0),
            size - (firstKinds.get(kind)?.size ?? 0),
          ])
          .filter(([, , size]) => size > 0)
          .sort((a, b) => b[2] - a[2])
          .slice(0, 8)
          .map(
            ([kind, count, size]) =>
              `${kind} ${count >= 0 ? '+' : ''}${count} (${(size / 1024).toFixed(0)} kB)`,
          );
        console.log(`  grown since round 1: ${grown.join(', ') || 'nothing'}`);
      }
      return figures;
    },
    async close() {
      await browser.close();
      await fake.close();
    },
  };
}

const day = values.engine === 'chromium' ? await chromiumDay() : await windowDay();
try {
  await day.run(COUNT_LISTENERS, []);
  let first;
  let changes = 0;
  const began = Date.now();
  for (let r = 1; r <= rounds; r++) {
    for (const step of round) {
      // No faster than a person: the engine refuses more than 100 history entries in 10 s.
      const pace = sleep(MIN_STEP_MS);
      let done = await day.run(STEP, [step]);
      if (!done.ok) {
        // Once more, as a user would on a slow moment; a second failure ends the day.
        console.log(`round ${r}, ${JSON.stringify(step)}: ${done.error}; once more`);
        done = await day.run(STEP, [step]);
      }
      if (!done.ok) {
        const asked = day.fake.api.log
          .filter((q, i, log) => q.path.includes('/auth/') || i >= log.length - 10)
          .map((q) => `${q.method} ${q.path}`);
        throw new Error(
          `round ${r}, ${JSON.stringify(step)}: ${done.error}\nlast requests: ${asked.join(', ')}`,
        );
      }
      changes++;
      await pace;
    }
    if (r === 1) first = await day.figures(`after round 1 (${changes} screen changes)`);
    else if (r % 5 === 0 && r < rounds) {
      const now = await day.figures(`after round ${r}`);
      console.log(`  more listeners than after round 1: ${grown(first, now) || 'none'}`);
    }
  }
  const last = await day.figures(`after round ${rounds} (${changes} screen changes)`);
  console.log(`  more listeners than after round 1: ${grown(first, last) || 'none'}`);
  console.log(
    `last/first: ${last.total === null ? `script heap ${(last.heap / first.heap).toFixed(3)}` : `PSS ${(last.total / first.total).toFixed(3)}`}, DOM nodes ${(last.nodes / first.nodes).toFixed(3)}; ` +
      `${((Date.now() - began) / changes).toFixed(0)} ms per screen change`,
  );
} finally {
  await day.close();
}
