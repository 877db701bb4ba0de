// The window never leaves the page origin: addresses of other origins go to the user's browser
// (the test build records them through uri-launcher.sh) or nowhere, and documents of other
// origins get neither the page globals nor answers from the host.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { freePort, invoke, makeProfile, poll, startWindow } from './harness.mjs';

let window;
let server;
let site;
let record;
const requests = [];

before(async () => {
  const port = await freePort();
  site = `http://127.0.0.1:${port}`;
  server = createServer((req, res) => {
    requests.push(req.url);
    res.writeHead(200, { 'content-type': 'text/html' }).end('<!doctype html><p>outro site</p>');
  });
  await new Promise((done) => server.listen(port, '127.0.0.1', done));
  const profile = makeProfile();
  record = join(profile.dir, 'browser.txt');
  window = await startWindow({ profile, env: { QV_URI_LAUNCH_RECORD: record } });
  await window.settled();
});

after(async () => {
  await window.stop();
  window.profile.remove();
  server.close();
});

const launched = () =>
  existsSync(record) ? readFileSync(record, 'utf8').split('\n').slice(0, -1) : [];

const stderrHas = (text, times = 1) =>
  poll(() => window.stderr().split(text).length > times, { message: `"${text}" x${times}` });

// The page as the test left it: same address, same script state, still answered by the host.
async function assertPageKept(url) {
  assert.equal(await window.url(), url);
  assert.equal(await window.execute('return window.__marker;'), 'kept');
  assert.deepEqual(await invoke(window, 'plugin:app|version'), { ok: true, value: '0.1.0' });
}

test('links and window.open to other origins open in the browser; the page stays as it is', async () => {
  const url = await window.url();
  await window.execute(
    `window.__marker = 'kept';
    const box = document.createElement('div');
    box.style.cssText = 'position:fixed;inset:0 auto auto 0;z-index:2147483647;background:#fff;display:flex;gap:16px;padding:8px';
    box.innerHTML = arguments[0];
    document.body.append(box);`,
    [
      `<a id="qv-blank" target="_blank" href="${site}/blank?a=1">blank</a>
       <a id="qv-plain" href="${site}/plain">plain</a>
       <button id="qv-open" onclick="window.open('${site}/opened')">open</button>
       <a id="qv-mail" href="mailto:compras@fornecedor.example?subject=Pedido">mail</a>
       <a id="qv-own" target="_blank" href="/u/0">own</a>`,
    ],
  );

  // Refused: another scheme, an empty page, data, a script's own load of another origin and a
  // second window of the page itself.
  await window.execute(`location.href = 'ftp://files.example/tabela.csv'; return true;`);
  await stderrHas('Refused to open an address of scheme ftp');
  await window.execute(`location.href = 'about:blank'; return true;`);
  await stderrHas('Refused to open an address of scheme about');
  await window.execute(`location.href = 'data:text/html,<p>dados</p>'; return true;`);
  await stderrHas('Refused to replace the page with a document of another origin');
  await window.execute(`location.href = '${site}/assigned'; return true;`);
  await stderrHas('Refused to replace the page with a document of another origin', 2);
  await window.click('#qv-own');
  await stderrHas('Refused to open a second window of the page');
  await assertPageKept(url);

  const expected = [
    `${site}/blank?a=1`,
    `${site}/plain`,
    `${site}/opened`,
    'mailto:compras@fornecedor.example?subject=Pedido',
  ];
  for (const [i, css] of ['#qv-blank', '#qv-plain', '#qv-open', '#qv-mail'].entries()) {
    await window.click(css);
    await poll(() => launched().length === i + 1, { message: `the browser for ${css}` });
  }
  assert.deepEqual(launched(), expected);
  // The window itself fetched none of them, and made no second window.
  assert.deepEqual(
    requests.filter((path) => path !== '/assigned'),
    [],
  );
  assert.equal((await window.windowHandles()).length, 1);
  await assertPageKept(url);
});

test('a document of another origin gets no page globals and no answer from the host', async () => {
  const url = await window.url();
  // A frame of another origin inside the page.
  await window.execute(
    `const frame = document.createElement('iframe');
    frame.id = 'qv-frame';
    frame.src = arguments[0];
    frame.style.cssText = 'position:fixed;right:0;bottom:0;z-index:2147483647';
    document.body.append(frame);`,
    [`${site}/frame`],
  );
  await poll(() => requests.includes('/frame'), { message: 'the frame to load' });
  await window.frame('#qv-frame');
  try {
    await poll(() => window.execute('return document.readyState === "complete";'), {
      message: 'the frame document',
    });
    const seen = await window.execute(
      'return [location.origin, typeof window.__DESKTOP_INTERNALS__, typeof window.__DESKTOP__];',
    );
    assert.deepEqual(seen, [site, 'undefined', 'undefined']);
    // The frame can reach the channel itself, but without this run's key it is never answered.
    // Calls are answered in the order they come: once the page's own call made after the
    // frame's is answered, an answer to any of them would have come already.
    const posted = await window.execute(`
      const channel = window.webkit?.messageHandlers?.quorvanta;
      if (!channel) return 'no channel';
      window.__settled = ['pending', 'pending', 'pending'];
      [
        { cmd: 'plugin:app|version', args: {} },
        { key: '0'.repeat(32), cmd: 'plugin:app|version', args: {} },
        { key: '0'.repeat(32), cmd: 'plugin:updater|check', args: {} },
      ].forEach((message, i) =>
        channel.postMessage(JSON.stringify(message)).then(
          () => { window.__settled[i] = 'answered'; },
          () => { window.__settled[i] = 'rejected'; }));
      return 'posted';`);
    if (posted === 'posted') {
      await window.parentFrame();
      assert.deepEqual(await invoke(window, 'plugin:app|version'), { ok: true, value: '0.1.0' });
      await window.frame('#qv-frame');
      assert.deepEqual(await window.execute('return window.__settled;'), [
        'pending',
        'pending',
        'pending',
      ]);
    } else {
      assert.equal(posted, 'no channel');
    }
  } finally {
    await window.parentFrame();
  }

  // The top page cannot be made another origin's either, not even by the driver.
  for (const address of [
    `${site}/forced`,
    'data:text/html,<script>window.__seen = typeof window.__DESKTOP__</script>',
  ]) {
    await window.navigate(address).catch(() => null);
    await poll(async () => (await window.url()) === url, { message: `the page after ${address}` });
  }
  await assertPageKept(url);
  assert.equal(launched().length, 4, 'nothing more went to the browser');
});
