// The update commands in the real window, against a loopback update server. The test build
// trusts the test key and spawns update-launcher.sh in place of the installer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { dirname } from 'node:path';
import { join, resolve } from 'node:path';
import { invoke, makeProfile, poll, startWindow } from './harness.mjs';

const data = resolve(import.meta.dirname, '../../../desktop/tests/data/update');
const fixture = (name) => readFileSync(join(data, name));
const port = 39103; // the test build's update endpoint
const base = `http://127.0.0.1:${port}`;

let server;
let manifest;
let pkg;
const requests = [];

before(async () => {
  server = createServer((req, res) => {
    requests.push({ path: req.url, accept: req.headers.accept, agent: req.headers['user-agent'] });
    if (req.url === '/downloads/latest.json') {
      res.writeHead(200, { 'content-type': 'application/json' }).end(JSON.stringify(manifest));
    } else if (req.url === '/nsis.exe') {
      res.writeHead(200, { 'content-type': 'application/octet-stream' }).end(pkg);
    } else {
      res.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(port, '127.0.0.1', done));
});

after(() => server.close());

const offer = (version, signature) => ({
  version,
  notes: 'Correções',
  pub_date: '2026-03-07T09:30:00.250-03:00',
  platforms: {
    // The package's name is the one its signature names.
    'windows-x86_64': { url: `${base}/nsis.exe`, signature: fixture(signature).toString('base64') },
  },
});

test('the window checks, refuses a tampered installer, then starts a verified one and ends with status 0', async () => {
  const profile = makeProfile();
  const record = join(profile.dir, 'launched.txt');
  // The launcher finds the record path in the environment the program passes on to it.
  const window = await startWindow({ profile, env: { QV_UPDATE_LAUNCH_RECORD: record } });
  try {
    await window.settled();

    manifest = offer('0.1.0', 'nsis.exe.minisig');
    assert.deepEqual(await invoke(window, 'check_for_updates'), {
      ok: true,
      value: { available: false, current_version: '0.1.0', version: null, body: null, date: null },
    });
    assert.deepEqual(await invoke(window, 'install_update_and_restart'), { ok: true, value: null });

    manifest = offer('0.2.0', 'nsis.exe.minisig');
    const info = await invoke(window, 'check_for_updates');
    assert.deepEqual(info, {
      ok: true,
      value: {
        available: true,
        current_version: '0.1.0',
        version: '0.2.0',
        body: 'Correções',
        date: '2026-03-07 9:30:00.25 -03:00:00',
      },
    });
    // Read in the page: WebDriver does not keep the order of an object's keys.
    const keys = await window.run(
      'return Object.keys(await window.__DESKTOP_INTERNALS__.invoke("check_for_updates", {})).join(",");',
    );
    assert.deepEqual(keys, { ok: true, value: 'available,current_version,version,body,date' });

    // A flipped byte: refused, nothing started, the program keeps running.
    pkg = Buffer.from(fixture('nsis.exe'));
    pkg[40] ^= 1;
    assert.deepEqual(await invoke(window, 'install_update_and_restart'), {
      ok: false,
      error: 'the signature does not match the downloaded file',
    });
    assert.equal(existsSync(record), false);
    assert.equal(window.exitStatus(), null);
    assert.equal((await invoke(window, 'plugin:app|version')).value, '0.1.0');

    // The page API reaches the same service.
    const checked = await window.run(
      'const u = await window.__DESKTOP__.updater.check(); return [u.version, u.currentVersion, u.date, u.body];',
    );
    assert.deepEqual(checked, {
      ok: true,
      value: ['0.2.0', '0.1.0', '2026-03-07 9:30:00.25 -03:00:00', 'Correções'],
    });

    pkg = fixture('nsis.exe');
    await window.execute(
      'window.__DESKTOP_INTERNALS__.invoke("install_update_and_restart", {}).then(() => (window.__settled = true), () => (window.__settled = true)); return true;',
    );
    assert.equal(await window.waitForExit(), 0);
    const args = await poll(
      () => existsSync(record) && readFileSync(record, 'utf8').split('\n').slice(0, -1),
      {
        message: 'the launcher',
      },
    );
    assert.match(args[0], /\/Quorvanta-0\.2\.0-installer\.exe$/);
    assert.deepEqual(readFileSync(args[0]), fixture('nsis.exe'));
    rmSync(dirname(args[0]), { recursive: true, force: true });
    assert.deepEqual(args.slice(1, 5), ['/P', '/UPDATE', '/R', '/ARGS']);
    for (const arg of args.slice(5)) assert.match(arg, /^".*"$/, 'forwarded arguments are quoted');

    const pkgRequests = requests.filter((r) => r.path === '/nsis.exe');
    assert.equal(pkgRequests.length, 2);
    for (const r of pkgRequests) assert.equal(r.accept, 'application/octet-stream');
    for (const r of requests.filter((q) => q.path === '/downloads/latest.json')) {
      assert.equal(r.accept, 'application/json');
      assert.equal(r.agent, 'quorvanta-updater/0.1.0');
    }
  } finally {
    await window.stop();
    window.profile.remove();
  }
});
